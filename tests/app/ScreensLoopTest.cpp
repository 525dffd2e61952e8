// The whole loop of the game's screens, headless, as the app runs it: the bot presses the
// main menu's Start through the UI, wins level 1 and sees its victory screen count the score
// up, presses Continue, finds the main menu at level 2 with the new best score, then loses
// level 2 and sees the game-over screen with that level's number. The saved data goes to a
// temporary folder named by XDG_DATA_HOME.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "app/ScreenRoute.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScopedEnv.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/ScreenPresser.h"
#include "game/autoplay/SectionSolution.h"
#include "game/level/AppController.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "game/screens/UIRootController.h"
#include "game/screens/UIVictory.h"

namespace {

namespace fs = std::filesystem;

bool Showing(const UIMenu* menu) { return menu && menu->gameObject()->activeInHierarchy(); }

// What the screens showed over the run, in the order the loop reaches them.
struct Seen {
    int victoryFrames = 0;
    int64_t victoryLevel = -1, victoryFirstScore = -1, victoryLastScore = -1, victoryTarget = -1;
    int64_t menuLevel = -1, menuBest = -1;
    bool levelTwoSpoiled = false;
    int64_t gameOverLevel = -1;
};

TEST(ScreensLoop, StartWinContinueThenLoseAllThroughTheScreensHeadless) {
    const fs::path data = fs::temp_directory_path() / ("landbrush-screens-loop-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    testing_support::ScopedEnv xdg("XDG_DATA_HOME", data.c_str());
    // The default folder is fixed once per process: make sure it is this one, never a real save.
    ASSERT_EQ(engine::Platform::PersistentDataPath(), data / "landbrush");

    AppOptions options;
    std::string error;
    const char* args[] = {"landbrush", "--headless", "--autoplay", "--levels", "2"};
    ASSERT_TRUE(ParseAppOptions(5, args, options, error)) << error;
    GameApp app(options);
    Seen seen;
    app.onFrame = [&](engine::Engine& engine) {
        UIRootController* root = ScreenPresser::FindRoot(engine);
        if (!root) return;
        if (UIVictory* v = root->victory.Get(); Showing(v) && seen.gameOverLevel < 0) {
            if (seen.victoryFrames++ == 0) seen.victoryFirstScore = v->scoreCounter->currentValue();
            seen.victoryLevel = v->levelCounter->currentValue();
            seen.victoryLastScore = v->scoreCounter->currentValue();
            seen.victoryTarget = v->scoreCounter->targetValue();
        }
        UIMainMenu* menu = root->mainMenu.Get();
        if (Showing(menu) && seen.victoryFrames > 0 && !seen.levelTwoSpoiled) {
            seen.menuLevel = menu->level->currentValue();
            seen.menuBest = menu->bestScore->scoreCounter->currentValue();
            // Level 2 is to be lost: its opening section's strokes now erase the start land.
            CoreController* core = root->appController->coreGame.Get();
            ScreenRoute::EraseStartLand(
                *core->CurrentSection()->gameObject()->GetComponentInChildren<SectionSolution>(true));
            seen.levelTwoSpoiled = true;
        }
        if (UIGameOver* g = root->gameOver.Get(); Showing(g))
            seen.gameOverLevel = g->levelCounter->currentValue();
    };
    EXPECT_EQ(app.Run(), 1);  // not every level was won

    ASSERT_EQ(app.AutoplayResults().size(), 2u);
    const AutoplayResult& won = app.AutoplayResults()[0];
    const AutoplayResult& lost = app.AutoplayResults()[1];
    EXPECT_TRUE(won.won) << won.Describe();
    EXPECT_EQ(won.levelIdx, 0);
    EXPECT_FALSE(lost.won) << lost.Describe();
    EXPECT_EQ(lost.reason, "game over");
    EXPECT_EQ(lost.levelIdx, 1);

    EXPECT_EQ(seen.victoryLevel, 1);
    EXPECT_EQ(seen.victoryTarget,
              660);  // the level's score (GameAppTest: its two sections, four runners home, none lost)
    EXPECT_EQ(seen.victoryFirstScore, 0);
    EXPECT_EQ(seen.victoryLastScore, 660);  // counted up before Continue was pressed
    EXPECT_EQ(seen.menuLevel, 2);
    EXPECT_EQ(seen.menuBest, 660);
    EXPECT_EQ(seen.gameOverLevel, 2);
    // The game-over screen is still up when the run ends; the save holds the one win.
    AppController* shell = ScreenPresser::FindRoot(app.GetEngine())->appController.Get();
    EXPECT_TRUE(Showing(ScreenPresser::FindRoot(app.GetEngine())->gameOver.Get()));
    EXPECT_EQ(shell->GetPlayerLevel(), 1);
    EXPECT_EQ(shell->GetBestScore(), 660);
    EXPECT_TRUE(fs::exists(data / "landbrush" / "save.json"));
    fs::remove_all(data);
}

}  // namespace
