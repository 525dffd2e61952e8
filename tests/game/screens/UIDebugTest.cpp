// The testers' debug menu in the shipped scene, behind its hidden switch: on a phone the
// quick-tap series and the authored password, then the version, the level list (filled
// afresh at each opening), a section played alone once, and the interface hidden.
#include <gtest/gtest.h>

#include <algorithm>

#include <optional>

#include "engine/platform/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "game/input/Player.h"
#include "game/level/Section.h"
#include "game/screens/UIDebug.h"
#include "game/support/HudScene.h"
#include "toolkit/services/VersionUtils.h"
#include "toolkit/ui/TextWrapper.h"
#include "toolkit/ui/UIDebugToggle.h"
#include "toolkit/ui/UINonDrawingGraphic.h"
#include "toolkit/ui/UITouchable.h"

namespace {

using engine::Platform;
using engine::RuntimePlatform;
using screens_testing::HudSceneTest;

constexpr const char* kSwitch = "DebugUI/Debug/Switch";
constexpr const char* kMenu = "DebugUI/Debug/Menu";
constexpr const char* kList = "DebugUI/Debug/Menu/Levels/List";

class UIDebugTest : public HudSceneTest {
protected:
    ~UIDebugTest() override { Platform::SetRuntimePlatformForTests(std::nullopt); }

    void Start(RuntimePlatform platform) {
        Platform::SetRuntimePlatformForTests(platform);
        StartHudScene([](CoreDef& def) { def.isInputButton = def.showInputButton = true; });
        toggle = Find("DebugUI/Debug")->GetComponent<Tessel::UI::UIDebugToggle>();
    }
    void TapSwitchAfter(float seconds) {
        GetEngine().Tick(seconds);
        Tap(Centre(kSwitch));
    }
    bool MenuShown() { return Find(kMenu)->activeInHierarchy(); }
    bool PasswordShown() { return Find("DebugUI/Debug/Panels/Password")->activeInHierarchy(); }
    void Submit(const std::string& typed) {
        Find("DebugUI/Debug/Panels/Password/Input")->GetComponent<engine::InputField>()->SetText(typed);
        Tap(Centre("DebugUI/Debug/Panels/Password/Submit"));
    }
    // The labels of the level list's live entries, in order.
    std::vector<std::string> Entries() {
        std::vector<std::string> names;
        engine::Transform* list = Find(kList)->transform();
        for (int i = 0; i < list->childCount(); ++i)
            if (list->GetChild(i)->gameObject()->activeSelf())
                names.push_back(
                    list->GetChild(i)->gameObject()->GetComponentInChildren<engine::Label>()->text());
        return names;
    }

    Tessel::UI::UIDebugToggle* toggle = nullptr;
};

TEST_F(UIDebugTest, OnAPhoneQuickTapsAndTheAuthoredPasswordOpenTheMenuWithTheVersion) {
    Start(RuntimePlatform::Android);
    ASSERT_FALSE(toggle->password.empty());  // authored in the switch's template
    TapSwitchAfter(1.0f);
    TapSwitchAfter(0.1f);
    TapSwitchAfter(0.1f);
    TapSwitchAfter(0.3f);  // too late: a new series starts
    TapSwitchAfter(0.1f);
    TapSwitchAfter(0.1f);
    EXPECT_FALSE(PasswordShown());
    TapSwitchAfter(0.1f);  // the fourth quick tap
    EXPECT_TRUE(PasswordShown());
    EXPECT_FALSE(MenuShown());

    Submit(toggle->password + "x");
    EXPECT_TRUE(PasswordShown());
    EXPECT_FALSE(MenuShown());
    Submit(toggle->password);
    EXPECT_FALSE(PasswordShown());
    ASSERT_TRUE(MenuShown());
    const Tessel::VersionData* version = Tessel::VersionUtils::GetVersionData(GetEngine().GetAssets());
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(Find(kMenu + std::string("/Infos"))->GetComponent<engine::Label>()->text(),
              "Version : " + version->GetFullDebugVersion());
    EXPECT_EQ(version->GetFullDebugVersion(), "0.1.1-0-main-unknown");
    TapSwitchAfter(1.0f);  // unlocked: one tap closes
    EXPECT_FALSE(MenuShown());
}

// The tap switch and the hold switch are invisible touch areas that draw nothing: the UI
// ray cast meets them first at their corners of the screen, and on a phone a press on the
// hold switch opens the password panel once it has lasted its three seconds.
TEST_F(UIDebugTest, TheHiddenSwitchesTakeTapsAndALongPressWithoutDrawing) {
    Start(RuntimePlatform::Android);
    engine::UISystem& ui = GetEngine().Get<engine::UISystem>();
    ui.Rebuild();
    std::vector<engine::UIRaycastHit> hits;
    ui.Raycast(Centre(kSwitch), hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, Find(kSwitch));
    EXPECT_NE(dynamic_cast<Tessel::UI::UINonDrawingGraphic*>(hits.front().graphic), nullptr);
    EXPECT_TRUE(hits.front().graphic->CachedMesh().vertices.empty());
    const glm::vec2 hold = Centre("DebugUI/Debug/HoldUnlock");
    ui.Raycast(hold, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_NE(dynamic_cast<Tessel::UI::UITouchable*>(hits.front().graphic), nullptr);
    EXPECT_TRUE(hits.front().graphic->CachedMesh().vertices.empty());

    Tap(hold, 120);  // two seconds: too short
    EXPECT_FALSE(PasswordShown());
    Tap(hold, 200);
    EXPECT_TRUE(PasswordShown());
    EXPECT_FALSE(MenuShown());
}

TEST_F(UIDebugTest, TheLevelListIsFilledAfreshAndASectionIsPlayedAloneOnce) {
    Start(RuntimePlatform::Linux);  // the developers' desktop asks for no password
    TapSwitchAfter(0.5f);
    ASSERT_TRUE(MenuShown());
    // The way back to generated levels, then every section of the shipped progression's pools.
    std::vector<std::string> expected = {"DEFAULT LEVELS"};
    for (const auto& section : Core().def->GetProgression()->sections)
        expected.push_back(section->gameObject()->name);
    ASSERT_GT(expected.size(), 8u);
    ASSERT_NE(std::find(expected.begin(), expected.end(), "EnemyGate"), expected.end());
    for (int opening = 0; opening < 2; ++opening) {
        if (opening > 0) {
            Tap(Centre(kMenu + std::string("/Levels/Back")));
            GetEngine().RunFrames(20);  // the list's hide animation
            ASSERT_FALSE(Find(kMenu + std::string("/Levels"))->activeSelf());
        }
        Tap(Centre(kMenu + std::string("/Sections")));
        EXPECT_EQ(Entries(), expected) << "opening " << opening;
        GetEngine().RunFrames(1);
        EXPECT_EQ(Find(kList)->transform()->childCount(), int(expected.size())) << "opening " << opening;
    }
    // Entries one below the other, each a phone-sized target.
    const engine::UIRect first =
        Find(kList + std::string("/DEFAULT LEVELS"))->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::UIRect last =
        Find(std::string(kList) + "/" + expected.back())->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_GE(first.size().y, 140.0f);
    EXPECT_GT(first.min.y, last.max.y);
    EXPECT_GT(
        last.min.y,
        Find(kMenu + std::string("/Levels/Back"))->GetComponent<engine::RectTransform>()->ScreenRect().max.y);

    Tap(Centre(kList + std::string("/EnemyGate")));
    GetEngine().RunFrames(20);  // the list's hide animation
    EXPECT_FALSE(Find(kMenu + std::string("/Levels"))->activeSelf());
    ASSERT_EQ(Core().CurrentLevelPrefabs().size(), 3u);  // between the opening and the closing section
    EXPECT_EQ(Core().CurrentLevelPrefabs()[1]->gameObject()->name, "EnemyGate");
    Win();
    app->Quit();
    ASSERT_FALSE(Core().CurrentLevelPrefabs().empty());
    for (const auto& section : Core().CurrentLevelPrefabs())
        EXPECT_NE(section->gameObject()->name, "EnemyGate");
}

TEST_F(UIDebugTest, HidingTheInterfaceLeavesItTakingTouches) {
    Start(RuntimePlatform::Linux);
    Core().Go();
    TapSwitchAfter(0.5f);
    Tap(Centre(kMenu + std::string("/ShowUI")));
    EXPECT_EQ(Find("UI")->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    TapSwitchAfter(0.5f);  // closes the menu
    ASSERT_FALSE(MenuShown());
    Tap(Centre("UI/CoreGame/Hud/EraseButton"));
    EXPECT_EQ(Core().CurrentPlayer()->GetComponent<Player>()->currentColor.a, 0.0f);
    TapSwitchAfter(0.5f);
    Tap(Centre(kMenu + std::string("/ShowUI")));
    EXPECT_EQ(Find("UI")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(UIDebugTest, TheMenuShowsTheFrameRateRenewedEverySecond) {
    Start(RuntimePlatform::Linux);
    TapSwitchAfter(0.5f);
    ASSERT_TRUE(MenuShown());
    const TextWrapper* fps = Find(std::string(kMenu) + "/Fps")->GetComponent<TextWrapper>();
    ASSERT_NE(fps, nullptr);
    // Several whole windows at each rate: the last one shown is all of that rate.
    for (int i = 0; i < 200; ++i) GetEngine().Tick(1.0f / 30);
    EXPECT_EQ(fps->text(), "30");
    for (int i = 0; i < 400; ++i) GetEngine().Tick(1.0f / 60);
    EXPECT_EQ(fps->text(), "60");
}

}  // namespace
