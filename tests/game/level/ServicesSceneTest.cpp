// The services the shipped scene places: the rating prompt with its store addresses, the ads
// facade over the ad network slot, and the feature-test cohort kept in the saved record.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "game/support/ShellScene.h"
#include "toolkit/services/ABFeaturesController.h"
#include "toolkit/services/AdsController.h"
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

    auto* ads = RatingManager::Instance()->GetComponent<Ads::AdsController>();
    ASSERT_NE(ads, nullptr);
    int failed = 0;
    ads->ShowRewardedAd([&](Ads::AdResult r) { failed += r == Ads::AdResult::Failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(log.Contains("Rewarded ad provider not ready"));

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
