// The testers' mock ads on the shipped ad panel: a video that runs in unscaled time and
// then offers its finish button, the three outcomes through the panel's buttons, a panel
// that may not be skipped, and the build setting that picks the mock or the network slot.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"
#include "engine/ui/UITestSupport.h"
#include "toolkit/services/AdNetworkProvider.h"
#include "toolkit/services/AdsController.h"
#include "toolkit/services/AdsProviderChoice.h"
#include "toolkit/services/FakeAdsProvider.h"

namespace {

using namespace Tessel::Ads;

class FakeAdsTest : public ::testing::Test {
protected:
    FakeAdsTest() {
        // The canvas has to exist before the panels, because Panel attaches them to it.
        canvas = ui_test::MakeCanvas(engine);
        auto* services = engine.CreateGameObject("Services");
        controller = services->AddComponent<AdsController>();
        fake = services->AddComponent<FakeAdsProvider>();
        // The two panels differ in canSkip, which gives the tests one ad that can be skipped and
        // one that cannot.
        fake->fakeVideoAdObj = Panel("Interstitial", true);
        fake->fakeRewardedVideoAdObj = Panel("Rewarded", false);
        controller->provider = fake;
    }
    // The shipped panel, hidden until an ad is shown.
    UIFakeVideoAd* Panel(const char* name, bool canSkip) {
        const engine::GameObject* prototype =
            engine.GetAssets().LoadTemplate("templates/ui/fake_video_ad.json");
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // pointer, so the null case is returned by hand below.
        EXPECT_NE(prototype, nullptr);
        if (!prototype) return nullptr;
        engine::GameObject* go = engine.Instantiate(*prototype, canvas->transform());
        go->name = name;
        go->SetActive(false);
        auto* panel = go->GetComponent<UIFakeVideoAd>();
        // Set on this copy only, so both panels can come from the same template.
        panel->canSkip = canSkip;
        return panel;
    }
    AdCallback Record() {
        return [this](AdResult result) { results.push_back(result); };
    }
    // Gives the screen point at which to tap a named child, so the tests press the real button
    // instead of calling its method. The child must exist and have a RectTransform.
    glm::vec2 Centre(UIFakeVideoAd* panel, const char* child) {
        return panel->transform()
            ->Find(child)
            ->gameObject()
            ->GetComponent<engine::RectTransform>()
            ->ScreenRect()
            .center();
    }

    engine::Engine engine;
    engine::Canvas* canvas = nullptr;
    AdsController* controller = nullptr;
    FakeAdsProvider* fake = nullptr;
    std::vector<AdResult> results;
};

TEST_F(FakeAdsTest, TheVideoRunsInUnscaledTimeThenItsFinishButtonReportsFinished) {
    UIFakeVideoAd* panel = fake->fakeVideoAdObj.Get();
    // The tick counts below are worked out from these 5 seconds, so a changed template stops the
    // test here.
    ASSERT_EQ(panel->duration, 5.0f);  // authored
    engine.SetTimeScale(0);            // the game is frozen behind the ad
    controller->ShowVideoAd(Record());
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    engine::GameObject* finish = panel->finishButton.Get();
    // 49 ticks of 0.1 make 4.9 seconds, just short of the end. The gauge should then stand at 4.9
    // / 5 = 0.98.
    for (int i = 0; i < 49; ++i) engine.Tick(0.1f);
    EXPECT_FALSE(finish->activeSelf());
    EXPECT_NEAR(panel->gaugeImage->fillAmount(), 0.98f, 0.03f);
    // Brings the total to 5.1 seconds, past the end even with rounding in the sum.
    engine.Tick(0.2f);
    EXPECT_TRUE(finish->activeSelf());
    // Reaching the end only offers the button; the result is reported when it is pressed.
    EXPECT_TRUE(results.empty());
    ui_test::Tap(engine, Centre(panel, "Close"));
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished});
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(FakeAdsTest, ASkippablePanelReportsSkippedAndAnUnskippableOneIgnoresSkip) {
    UIFakeVideoAd* interstitial = fake->fakeVideoAdObj.Get();
    controller->ShowVideoAd(Record());
    engine.Tick(1.0f);
    // Checked before the tap, because a hidden button could not be pressed and the failure would
    // be harder to read.
    ASSERT_TRUE(interstitial->skipButton->activeSelf());
    ui_test::Tap(engine, Centre(interstitial, "Skip"));
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Skipped});
    EXPECT_FALSE(interstitial->gameObject()->activeSelf());

    results.clear();
    UIFakeVideoAd* rewarded = fake->fakeRewardedVideoAdObj.Get();
    controller->ShowRewardedAd(Record());
    engine.Tick(1.0f);
    EXPECT_FALSE(rewarded->skipButton->activeSelf());
    rewarded->Skip();  // as a binding would call it
    // The refusal is in Skip itself and not only in the hidden button, so calling it directly
    // neither reports a result nor closes the panel.
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(rewarded->gameObject()->activeSelf());
    // With the second already passed this makes 6, so the 5-second video is over before Finish is
    // called.
    engine.Tick(5.0f);
    rewarded->Finish();
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished});
}

TEST_F(FakeAdsTest, AKindWithoutItsPanelFailsAtOnce) {
    engine::LogCapture log;
    fake->fakeRewardedVideoAdObj = nullptr;
    controller->ShowRewardedAd(Record());
    // The callback has run by the time the request returns, with no tick in between.
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
    EXPECT_TRUE(log.Contains("Rewarded ad provider not ready"));
    // The other kind still has its panel, but it must not be shown in place of the missing one.
    EXPECT_FALSE(fake->fakeVideoAdObj->gameObject()->activeSelf());
}

TEST_F(FakeAdsTest, TheBuildSettingChoosesTheMockOrTheNetworkSlot) {
    for (bool useFakeAds : {true, false}) {
        AdsSettings settings;
        settings.useFakeAds = useFakeAds;
        auto* go = engine.CreateGameObject("Choice");
        // The choice is made when the object becomes active, so its settings, controller and both
        // providers have to be set before that.
        go->SetActive(false);
        auto* network = go->AddComponent<AdNetworkProvider>();
        auto* choice = go->AddComponent<AdsProviderChoice>();
        choice->settings = &settings;
        choice->ads = controller;
        choice->fakeProvider = fake;
        choice->networkProvider = network;
        go->SetActive(true);
        results.clear();
        controller->ShowVideoAd(Record());
        if (useFakeAds) {
            // The mock waits for the player, so an open panel without a result shows that it was
            // chosen. The network slot instead fails at once.
            EXPECT_TRUE(results.empty());
            EXPECT_TRUE(fake->fakeVideoAdObj->gameObject()->activeSelf());
            // Closes the panel before the next round. The result this adds is removed by the clear
            // there.
            fake->fakeVideoAdObj->Skip();
        } else {
            EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
        }
        // The choice component points to this round's local settings, so its object is destroyed
        // before they go out of scope.
        engine.DestroyImmediate(go);
    }
}

}  // namespace
