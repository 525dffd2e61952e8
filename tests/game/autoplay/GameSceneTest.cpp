// The shipped game scene end to end: the saved level is warmed up the same way twice, a
// win raises the level index in the saved file, and the next run of the application
// starts on the next level; the scene's texts come in the device's language.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/ScopedEnv.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITestSupport.h"
#include "game/level/InputController.h"
#include "game/support/ShellScene.h"
#include "toolkit/services/LocalizationManager.h"
#include "toolkit/ui/UIMenusController.h"

namespace {

using shell_testing::ShellTest;

TEST_F(ShellTest, SceneWarmsUpLevelZeroTwiceAlikeThenAWinRaisesTheSavedLevelForTheNextRun) {
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(StartScene());
    EXPECT_TRUE(GetEngine().GetAssets().Errors().empty());
    // Kept for comparison after the quit below: without a win, the level must choose the same
    // sections again.
    const SectionList first = Core().CurrentLevelPrefabs();
    ASSERT_FALSE(first.empty());
    GetEngine().RunFrames(3);
    app->Quit();
    EXPECT_EQ(Core().CurrentLevelPrefabs(), first);
    // Still -1 after playing and quitting; only the win further down brings the saved count to 1.
    EXPECT_EQ(SavedCount(SavedDataTUCategory::PLAYER_LEVEL), -1);

    app->Go();
    GetEngine().RunFrames(3);
    WinEachSection();
    // Lets the game deal with the win before the saved file is read.
    GetEngine().RunFrames(2);
    EXPECT_EQ(SavedCount(SavedDataTUCategory::PLAYER_LEVEL), 1);

    // A second start stands for the next run of the application, so the level index checked below
    // has to come from what was saved.
    ASSERT_NO_FATAL_FAILURE(StartScene());
    EXPECT_EQ(Core().CurrentLevelIdx(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(ShellTest, SceneSpeaksTheDeviceLanguageAndFallsBackToEnglish) {
    using Tessel::Localization::LocalizationManager;
    {
        // Must be set before the scene starts to affect its texts. The inner block ends this
        // setting's life before the second one begins. The region and encoding after the language
        // code must not prevent a match.
        testing_support::ScopedEnv device("LANDBRUSH_LANGUAGE", "ru_RU.UTF-8");
        ASSERT_NO_FATAL_FAILURE(StartScene());
        ASSERT_TRUE(LocalizationManager::Instance());
        EXPECT_EQ(LocalizationManager::Instance()->Localize("RETRY"), "Ещё раз");
    }
    testing_support::ScopedEnv device("LANDBRUSH_LANGUAGE", "ja_JP");
    ASSERT_NO_FATAL_FAILURE(StartScene());
    EXPECT_EQ(LocalizationManager::Instance()->Localize("RETRY"), "Try again");
}

TEST_F(ShellTest, TheScenesUiCanvasTakesTouchesOverItsButtonsBeforeTheGameCanPaint) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    engine::Engine& engine = GetEngine();
    engine::GameObject* ui = nullptr;
    for (engine::Transform* root : engine.Roots())
        if (auto* menus = root->gameObject()->GetComponentInChildren<Tessel::UI::UIMenusController>())
            ui = menus->gameObject();
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_NE(ui->GetComponent<Tessel::UI::UIMenusController>(), nullptr);
    int clicks = 0;
    // The button covers 300 by 300 units from the origin, so the touch at (20, 20) lands on it and
    // the later one at (360, 900) misses it.
    auto* button =
        ui_test::AddImage(ui, "Button", {{0, 0}, {300, 300}})->gameObject()->AddComponent<engine::Button>();
    button->onClick.Add([&] { ++clicks; });
    InputController* input = nullptr;
    for (engine::Transform* root : engine.Roots())
        if (auto* c = root->gameObject()->GetComponentInChildren<InputController>()) input = c;
    ASSERT_NE(input, nullptr);
    app->Go();
    // Times count in frames here: press at 0, release at 3. After two frames the finger is still
    // down, which is when the game's view of the press is checked; three more frames take it past
    // the release that makes the click.
    engine::ScriptedInput overButton(engine::ScriptClock::Frames);
    overButton.Begin(0, {20, 20}).End(3);
    engine.Get<engine::Input>().Play(overButton);
    engine.RunFrames(2);
    EXPECT_FALSE(input->downValid);  // the game never saw the press
    engine.RunFrames(3);
    EXPECT_EQ(clicks, 1);
    engine::ScriptedInput elsewhere(engine::ScriptClock::Frames);
    elsewhere.Begin(0, {360, 900}).End(3);
    engine.Get<engine::Input>().Play(elsewhere);
    engine.RunFrames(2);
    // The counterpart of the first touch: the same gesture away from the button does reach the
    // game, so it was the button that held the earlier press back, not an input that ignores
    // everything.
    EXPECT_TRUE(input->downValid);
}

}  // namespace
