// The ads facade: requests answered Failed with their reason when no provider is wired or it
// is not ready, the ad network slot that is never ready, and banners that report nothing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "toolkit/services/AdNetworkProvider.h"
#include "toolkit/services/AdsController.h"

namespace {

using engine::LogLevel;
using namespace Tessel::Ads;

class AdsTest : public ::testing::Test {
protected:
    // The controller starts without a provider; tests that need one add it themselves.
    AdsTest() { controller = engine.CreateGameObject("Ads")->AddComponent<AdsController>(); }

    // Each answer is appended, so the vector shows both how many callbacks ran and in which order.
    AdCallback Record() {
        return [this](AdResult result) { results.push_back(result); };
    }

    engine::Engine engine;
    AdsController* controller = nullptr;
    std::vector<AdResult> results;
};

TEST_F(AdsTest, WithoutAProviderEveryVideoRequestFailsWithTheReasonLogged) {
    engine::LogCapture log;
    controller->ShowVideoAd(Record());
    controller->ShowRewardedAd(Record());
    controller->ShowBanner();
    controller->HideBanner();
    // Banner calls take no callback, so four calls leave only two results.
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Failed, AdResult::Failed}));
    // All four calls log the error, including the two banner calls that have no other way to
    // report it.
    EXPECT_EQ(log.Count(LogLevel::Error, "No video provider defined"), 4);
    EXPECT_EQ(log.Count(LogLevel::Info, "ShowVideoAd"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "ShowRewardedAd"), 1);
    EXPECT_FALSE(controller->RewardedVideoReady());
    EXPECT_FALSE(controller->BannerReady());
}

TEST_F(AdsTest, TheAdNetworkSlotIsNeverReadySoRequestsFailWithoutReachingIt) {
    controller->provider = controller->gameObject()->AddComponent<AdNetworkProvider>();
    engine::LogCapture log;
    controller->ShowRewardedAd(Record());
    controller->ShowVideoAd(Record());
    controller->ShowBanner();
    // The caller gets the same result as with no provider at all; only the log tells the two cases
    // apart.
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Failed, AdResult::Failed}));
    EXPECT_TRUE(log.Contains("ShowRewardedAd"));
    // A slot that is not ready is logged as information under the name of its ad kind, while a
    // missing provider is an error.
    EXPECT_EQ(log.Count(LogLevel::Info, "Rewarded ad provider not ready"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Interstitial ad provider not ready"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Banner ad provider not ready"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "No video provider defined"), 0);
}

TEST_F(AdsTest, ARequestWithoutACallbackIsRefusedWithAnError) {
    controller->provider = controller->gameObject()->AddComponent<AdNetworkProvider>();
    engine::LogCapture log;
    // The empty braces make an empty callback. No result could be delivered through it, so the
    // request is refused with an error.
    controller->ShowVideoAd({});
    EXPECT_EQ(log.Count(LogLevel::Error, "ShowVideoAd called without a callback"), 1);
}

}  // namespace
