// The UI root follows the game: which screens are shown after each of the game's moments,
// a switch with no screen, screens authored inactive, the victory screen waiting for the
// saved win, and the level numbers every screen shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/Assets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestSupport.h"
#include "game/core/AppSettings.h"
#include "game/screens/ScreensScene.h"

namespace {

using screens_testing::ScreensTest;
using Names = std::vector<std::string>;

TEST_F(ScreensTest, EachMomentOfTheGameShowsItsScreenAndHidesTheOthers) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    EXPECT_EQ(Shown(), Names{"MainMenu"});
    struct Step {
        const char* what;
        std::function<void()> act;
        Names shown;
    };
    const Step steps[] = {
        {"start", [&] { Tap(*Root().mainMenu, "StartGame"); }, {"CoreGame"}},
        {"lose", [&] { Core().CurrentSection()->runnersAllyLogic->DidLoseEvent.Invoke(); }, {"GameOver"}},
        {"back from the loss", [&] { Tap(*Root().gameOver, "Quit"); }, {"MainMenu"}},
        {"start again", [&] { Tap(*Root().mainMenu, "StartGame"); }, {"CoreGame"}},
        {"pause", [&] { PressBack(); }, {"CoreGame", "PausePanel"}},
        {"resume", [&] { Tap(Pause(), "Resume"); }, {"CoreGame"}},
        {"win", [&] { Win(); }, {"Victory"}},
        {"continue", [&] { Tap(*Root().victory, "Continue"); }, {"MainMenu"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        GetEngine().RunFrames(20);  // hide animations end
        EXPECT_EQ(Shown(), step.shown);
        for (UIMenu* m : Menus()) {
            const bool shown =
                std::find(step.shown.begin(), step.shown.end(), m->gameObject()->name) != step.shown.end();
            EXPECT_EQ(m->gameObject()->activeSelf(), shown) << m->gameObject()->name;
        }
    }
}

TEST_F(ScreensTest, ASwitchWithoutItsScreenHidesEveryMenuAndShowsNone) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    Tap(*Root().mainMenu, "StartGame");
    Root().victory = nullptr;
    Win();
    GetEngine().RunFrames(20);
    EXPECT_EQ(Shown(), Names{});
    for (UIMenu* m : Menus()) EXPECT_FALSE(m->gameObject()->activeSelf()) << m->gameObject()->name;
}

TEST_F(ScreensTest, ScreensAuthoredInactiveAreSetUpWithTheShellAtTheRootsCreation) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    engine::GameObject* prototype = GetEngine().GetAssets().LoadTemplate("templates/ui/screens/ui_root.json");
    ASSERT_NE(prototype, nullptr);
    int inactive = 0;
    for (UIMenu* m : prototype->GetComponentsInChildren<UIMenu>(true))
        inactive += !m->gameObject()->activeSelf();
    EXPECT_EQ(inactive, 5);  // every screen of the template
    ASSERT_EQ(Menus().size(), 5u);
    for (UIMenu* m : Menus()) EXPECT_EQ(m->appController.Get(), app) << m->gameObject()->name;
    // Set up once, even though hidden: the in-game display already follows the score.
    Core().scoreController->IncScore(40, nullptr, ScoreType::DEFAULT_SCORE);
    EXPECT_EQ(Root().coreGame->score->targetValue(), 40);
}

TEST_F(ScreensTest, TheVictoryScreenComesOnlyOnceTheRaisedLevelIndexIsSaved) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    std::vector<int64_t> savedAtShow;
    Root().victory->onShow.Add(
        [&](const std::string&) { savedAtShow.push_back(SavedCount(SavedDataTUCategory::PLAYER_LEVEL)); });
    // The shell does not hear the win: the level is won, but nothing is recorded, nor shown.
    Core().onGameWon.Remove(app, &AppController::OnGameEnded);
    Tap(*Root().mainMenu, "StartGame");
    Win();
    GetEngine().RunFrames(20);
    EXPECT_EQ(Shown(), Names{"CoreGame"});
    EXPECT_TRUE(savedAtShow.empty());
    // Recorded now: shown, with the raised index already in the file.
    app->OnGameEnded();
    EXPECT_EQ(savedAtShow, (std::vector<int64_t>{1}));
    GetEngine().RunFrames(20);
    EXPECT_EQ(Shown(), Names{"Victory"});
}

// Every screen shows the player's numbers: the saved index plus one for the level being
// played or lost, the index itself on the victory screen (raised by the win).
TEST_F(ScreensTest, LevelNumbersCountFromOneOnEveryScreen) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    auto shownLevel = [&](Tessel::UI::UIIncrementableCounter* c) {
        GetEngine().RunFrames(40);  // the in-game display counts up to it
        return c->currentValue();
    };
    EXPECT_EQ(shownLevel(Root().mainMenu->level.Get()), 1);
    Tap(*Root().mainMenu, "StartGame");
    EXPECT_EQ(shownLevel(Root().coreGame->level.Get()), 1);
    Lose();
    EXPECT_EQ(shownLevel(Root().gameOver->levelCounter.Get()), 1);
    Tap(*Root().gameOver, "Quit");
    EXPECT_EQ(shownLevel(Root().mainMenu->level.Get()), 1);
    Tap(*Root().mainMenu, "StartGame");
    Win();
    EXPECT_EQ(shownLevel(Root().victory->levelCounter.Get()), 1);
    Tap(*Root().victory, "Continue");
    EXPECT_EQ(shownLevel(Root().mainMenu->level.Get()), 2);
    Tap(*Root().mainMenu, "StartGame");
    EXPECT_EQ(shownLevel(Root().coreGame->level.Get()), 2);
    EXPECT_EQ(Root().coreGame->sectionsProgression->startSection->levelTxt->text(), "2");
}

TEST_F(ScreensTest, TheSettingsTogglesShowAndWriteTheSavedSettingsAcrossARestart) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    auto centre = [](const engine::Toggle& t) {
        return t.gameObject()->GetComponent<engine::RectTransform>()->ScreenRect().center();
    };
    EXPECT_TRUE(Root().mainMenu->soundsToggle->isOn());
    EXPECT_TRUE(Root().mainMenu->vibrationToggle->isOn());
    ui_test::Tap(GetEngine(), centre(*Root().mainMenu->soundsToggle));
    EXPECT_FALSE(AppSettings::Instance()->AudioEnabled());
    EXPECT_TRUE(AppSettings::Instance()->VibrationsEnabled());
    ASSERT_NO_FATAL_FAILURE(StartScene());  // the app again, on the same saved data
    engine::Toggle& sound = *Root().mainMenu->soundsToggle;
    EXPECT_FALSE(sound.isOn());
    EXPECT_TRUE(Root().mainMenu->vibrationToggle->isOn());
    // The toggle shows it: its "off" face, not its "on" one.
    EXPECT_TRUE(sound.gameObject()->transform()->Find("Off")->gameObject()->activeSelf());
    EXPECT_FALSE(sound.gameObject()->transform()->Find("On")->gameObject()->activeSelf());
}

}  // namespace
