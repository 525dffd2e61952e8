// The services the shipped scene places: the rating prompt with its store addresses, the ads
// facade over the testers' mock ads, and the feature-test cohort kept in the saved record.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "game/support/ShellScene.h"
#include "toolkit/services/ABFeaturesController.h"
#include "toolkit/services/AdsController.h"
#include "toolkit/services/FakeAdsProvider.h"
#include "toolkit/services/RatingManager.h"
#include "toolkit/services/ToolkitABCohortProvider.h"

namespace {

using shell_testing::ShellTest;
using namespace Tessel;

TEST_F(ShellTest, TheSceneWiresRatingAndAdsAndKeepsTheCohortAcrossARestart) {
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(StartScene());
    ASSERT_NE(RatingManager::Instance(), nullptr);
    ASSERT_NE(RatingManager::Instance()->conf, nullptr);
    EXPECT_EQ(RatingManager::Instance()->conf->platformsConf.size(), 2u);

    // This build is a testers' build (defs/ads.json): the mock ads stand in for the network.
    auto* ads = RatingManager::Instance()->GetComponent<Ads::AdsController>();
    ASSERT_NE(ads, nullptr);
    auto* fake = dynamic_cast<Ads::FakeAdsProvider*>(ads->provider.Get());
    ASSERT_NE(fake, nullptr);
    std::vector<Ads::AdResult> results;
    ads->ShowRewardedAd([&](Ads::AdResult r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());
    Ads::UIFakeVideoAd* rewarded = fake->fakeRewardedVideoAdObj.Get();
    ASSERT_NE(rewarded, nullptr);
    EXPECT_TRUE(rewarded->gameObject()->activeInHierarchy());
    EXPECT_FALSE(rewarded->canSkip);
    GetEngine().Tick(rewarded->duration + 0.1f);
    rewarded->Finish();
    EXPECT_EQ(results, std::vector<Ads::AdResult>{Ads::AdResult::Finished});

    ABTests::ABFeaturesController* features = ABTests::ABFeaturesController::Instance();
    ASSERT_NE(features, nullptr);
    const std::string cohort = features->cohortProvider->GetPlayerCohort();
    EXPECT_TRUE(cohort == "Control" || cohort == "HandHintLonger") << cohort;
    EXPECT_EQ(features->IsFeatureActive("longHandHint"), cohort == "HandHintLonger");

    ASSERT_NO_FATAL_FAILURE(StartScene());
    engine::LogCapture again;
    EXPECT_EQ(ABTests::ABFeaturesController::Instance()->cohortProvider->GetPlayerCohort(), cohort);
    EXPECT_FALSE(again.Contains("Draw cohort result"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
