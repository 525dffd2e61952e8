// The hidden debug switch of the shipped template: tap series and their timing, the
// password, the switch's visibility, and the desktop build without a lock.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UITestSupport.h"
#include "toolkit/ui/UIDebugToggle.h"

namespace {

using engine::Platform;
using engine::RuntimePlatform;
using Tessel::UI::UIDebugToggle;

class UIDebugToggleTest : public ::testing::Test {
protected:
    ~UIDebugToggleTest() override { Platform::SetRuntimePlatformForTests(std::nullopt); }

    UIDebugToggle* Create(RuntimePlatform platform, bool forceUnlockHideToggle = false) {
        Platform::SetRuntimePlatformForTests(platform);
        const engine::GameObject* prototype =
            engine.GetAssets().LoadTemplate("templates/ui/debug_toggle.json");
        EXPECT_TRUE(prototype);
        if (!prototype) return nullptr;
        engine::GameObject* go = engine.Instantiate(*prototype, ui_test::MakeCanvas(engine)->transform());
        go->SetActive(false);
        toggle = go->GetComponent<UIDebugToggle>();
        toggle->forceUnlockHideToggle = forceUnlockHideToggle;
        go->SetActive(true);
        return toggle;
    }
    // Waits `seconds` of unscaled time, then taps the switch (the template's top-right
    // corner) through the UI ray cast; a tap takes 0.05 s.
    void TapAfter(float seconds) {
        engine.Tick(seconds);
        ui_test::Tap(engine, {1080 - 90, 1920 - 90});
    }
    // "-" closed, "P" password panel, "L" locked (unlocked content) panel; then the switch's alpha.
    std::string State() const {
        std::string s = toggle->nonLockedPanel->activeSelf() ? "" : "-";
        if (toggle->passwordPanel->activeSelf()) s += "P";
        if (toggle->lockedPanel->activeSelf()) s += "L";
        return s + (toggle->debugToggle->alpha > 0 ? " visible" : " hidden");
    }
    void Submit(const std::string& typed) {
        toggle->passInput->SetText(typed);
        toggle->passSumbitButton->onClick.Invoke();
    }

    engine::Engine engine;
    UIDebugToggle* toggle = nullptr;
};

TEST_F(UIDebugToggleTest, OnAPhoneQuickTapsOpenThePasswordPanelAndAPauseStartsAgain) {
    ASSERT_TRUE(Create(RuntimePlatform::Android));
    EXPECT_FALSE(toggle->password.empty());  // authored in the template
    EXPECT_EQ(State(), "- hidden");
    TapAfter(1.0f);
    TapAfter(0.1f);
    TapAfter(0.1f);
    EXPECT_EQ(State(), "- hidden");
    TapAfter(0.3f);  // 0.35 s after the last: a new series starts at 1
    TapAfter(0.1f);
    TapAfter(0.1f);
    EXPECT_EQ(State(), "- hidden");
    TapAfter(0.1f);  // the fourth tap, each within 0.25 s of the one before
    EXPECT_EQ(State(), "P visible");
    TapAfter(0.1f);
    EXPECT_EQ(State(), "- hidden");
}

TEST_F(UIDebugToggleTest, TheRightPasswordUnlocksAndThenOneTapOpensOrCloses) {
    ASSERT_TRUE(Create(RuntimePlatform::IOS));
    for (int i = 0; i < 4; ++i) TapAfter(0.1f);
    ASSERT_EQ(State(), "P visible");
    Submit(toggle->password + " ");
    Submit("");
    EXPECT_EQ(State(), "P visible");
    EXPECT_TRUE(toggle->PasswordLocked());
    Submit(toggle->password);
    EXPECT_EQ(State(), "L visible");
    TapAfter(1.0f);
    EXPECT_EQ(State(), "- visible");  // unlocked: the switch stays visible
    TapAfter(1.0f);
    EXPECT_EQ(State(), "L visible");
}

TEST_F(UIDebugToggleTest, ForceHiddenSwitchAndHoldOpeningWithoutUnlocking) {
    ASSERT_TRUE(Create(RuntimePlatform::Android, true));
    toggle->holdUnlockButton->onHold.Invoke();
    EXPECT_EQ(State(), "P visible");  // opened, still locked
    toggle->passInput->SetText(toggle->password);
    toggle->passInput->onEndEdit.Invoke(toggle->password);  // ending the edit submits
    EXPECT_EQ(State(), "L visible");
    TapAfter(0.1f);
    EXPECT_EQ(State(), "- hidden");
}

TEST_F(UIDebugToggleTest, OnTheDesktopOneTapOpensTheUnlockedPanels) {
    ASSERT_TRUE(Create(RuntimePlatform::Linux));
    EXPECT_EQ(State(), "- visible");
    TapAfter(0.5f);
    EXPECT_EQ(State(), "L visible");
}

}  // namespace
