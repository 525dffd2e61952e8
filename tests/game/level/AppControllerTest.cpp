// The application shell over the shipped scene: which level is warmed up, what a win, a
// loss, a score and coins leave in the saved file, the debug and reset commands, and the
// settings across a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UISystem.h"
#include "game/ground/PaintableTilesSync.h"
#include "game/support/ShellScene.h"
#include "support/Asserts.h"

namespace {

using shell_testing::ShellTest;
using Tessel::Vibration::VibrationManager;

// The save file's text is compared with this byte for byte, both after a first start and after
// ResetData, so key order and the absence of spaces matter. The empty inventory stands for level
// 0, best score 0 and no coins.
constexpr const char* kFreshRecord =
    R"({"inventory":{"keys":[],"values":[]},"vibrationEnabled":true,"audioEnabled":true,"abCohort":""})";

// A save file holding the given level index, best score and coins, settings on.
std::string SaveWith(int64_t level, int64_t best, int64_t coins) {
    // Keys and values are parallel arrays matched by position: type 11 takes the level, 10 the
    // best score and 0 the coins. SaveWith(3, 40, 900) gives the values [3,40,900]. Reordering one
    // array without the other would swap the counts.
    return R"({"inventory":{"keys":[{"type":11,"id":""},{"type":10,"id":""},{"type":0,"id":""}],"values":[)" +
           std::to_string(level) + "," + std::to_string(best) + "," + std::to_string(coins) +
           R"(]},"vibrationEnabled":true,"audioEnabled":true})";
}

// Records the shell's events by name, in the order raised.
struct ShellEvents {
    std::vector<std::string> names;
    // The handlers keep a pointer to this object, so it has to stay alive and in place while the
    // shell raises events. What was raised before the call is not recorded: tests that call it
    // after StartScene leave the start's own events out of their lists.
    void Listen(AppController& app, CoreController& core) {
        app.onGameExited.Add([this] { names.push_back("exited"); });
        app.onCurrenciesChanged.Add([this] { names.push_back("currencies"); });
        app.onLevelChanged.Add([this] { names.push_back("level"); });
        app.onLevelCleared.Add([this] { names.push_back("cleared"); });
        app.onBestScoreChanged.Add([this] { names.push_back("best"); });
        core.onWarmup.Add([this] { names.push_back("warmup"); });
    }
};

// The recorder is attached in StartScene's callback, because the two events expected here are
// raised by the start itself. Loading a record announces no coins, level or best score, and a
// fresh record is written to disk although no file existed.
TEST_F(ShellTest, FirstStartWithoutSaveFileShowsTheMenuThenWarmsUpLevelZeroWithAFreshRecord) {
    ShellEvents events;
    ASSERT_NO_FATAL_FAILURE(StartScene([&] { events.Listen(*app, Core()); }));

    EXPECT_EQ(events.names, (std::vector<std::string>{"exited", "warmup"}));
    EXPECT_EQ(Core().CurrentLevelIdx(), 0);
    EXPECT_EQ(app->GetPlayerLevel(), 0);
    EXPECT_EQ(app->GetBestScore(), 0);
    EXPECT_EQ(app->GetCurrencies(), 0);
    ASSERT_NE(AppSettings::Instance(), nullptr);
    EXPECT_TRUE(AppSettings::Instance()->VibrationsEnabled());
    EXPECT_TRUE(AppSettings::Instance()->AudioEnabled());
    EXPECT_EQ(folder.Read(shell_testing::kSaveFile), kFreshRecord);
    EXPECT_EQ(GetEngine().Time().targetFrameRate, AppController::kTargetFrameRate);
}

TEST_F(ShellTest, WinningLevelFourStoresFiveAndTheNextWarmupBuildsLevelFive) {
    // The save has to be in the folder before StartScene, since the shell reads it while starting.
    folder.Write(shell_testing::kSaveFile, SaveWith(4, 0, 0));
    ASSERT_NO_FATAL_FAILURE(StartScene());
    ASSERT_EQ(Core().CurrentLevelIdx(), 4);
    ShellEvents events;
    events.Listen(*app, Core());

    Win();
    EXPECT_EQ(SavedCount(SavedDataTUCategory::PLAYER_LEVEL), 5);
    // The level's coins and score come with the win, before it is recorded.
    EXPECT_EQ(events.names, (std::vector<std::string>{"currencies", "best", "cleared"}));
    // The core game keeps the won level until the next warm-up.
    EXPECT_EQ(Core().CurrentLevelIdx(), 4);

    // Quitting causes the next warm-up, and only then does the core game take up the saved index
    // 5.
    app->Quit();
    EXPECT_EQ(Core().CurrentLevelIdx(), 5);
}

// A loss must leave the whole file as it was, coins and best score included, and not just the
// level index.
TEST_F(ShellTest, LosingKeepsTheLevelIndexAndTheNextWarmupReplaysIt) {
    folder.Write(shell_testing::kSaveFile, SaveWith(2, 0, 0));
    ASSERT_NO_FATAL_FAILURE(StartScene());
    // Read after the start, so that anything the shell writes while loading is already part of the
    // baseline.
    const std::string before = folder.Read(shell_testing::kSaveFile);

    Lose();
    EXPECT_EQ(folder.Read(shell_testing::kSaveFile), before);
    EXPECT_EQ(app->GetPlayerLevel(), 2);
    app->Quit();
    EXPECT_EQ(Core().CurrentLevelIdx(), 2);
}

// The best score is kept only when strictly beaten, after a win as after a loss.
TEST_F(ShellTest, OnlyAStrictlyBetterScoreIsStoredAndAnnounced) {
    // One saved best score and one finished game: storedBest is what the file must hold
    // afterwards, and announced is how often onBestScoreChanged must have fired.
    struct Case {
        const char* name;
        int64_t best, score;
        bool win;
        int64_t storedBest;
        int announced;
    };
    // Each outcome is tried around the boundary: 50 against 50 stores and announces nothing, while
    // 51 against 50 does both once. A score of 0 does not beat the fresh record's 0 either, so
    // even a win stays silent.
    const Case cases[] = {
        {"equal after a loss", 50, 50, false, 50, 0},  {"lower after a loss", 50, 10, false, 50, 0},
        {"better after a loss", 50, 51, false, 51, 1}, {"equal after a win", 50, 50, true, 50, 0},
        {"better after a win", 50, 80, true, 80, 1},   {"zero on a fresh record", 0, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(shell_testing::kSaveFile, SaveWith(0, c.best, 0));
        ASSERT_NO_FATAL_FAILURE(StartScene());
        const std::string before = folder.Read(shell_testing::kSaveFile);
        int announced = 0;
        app->onBestScoreChanged.Add([&] { ++announced; });

        // The score is set before the game ends, because the end is when it is compared with the
        // stored best.
        SetScore(c.score);
        c.win ? Win() : Lose();
        EXPECT_EQ(SavedCount(SavedDataTUCategory::BEST_SCORE_DEFAULT), c.storedBest);
        EXPECT_EQ(app->GetBestScore(), c.storedBest);
        EXPECT_EQ(announced, c.announced);
        // Only a loss can be checked against the whole file: a win rewrites it anyway, with the
        // next level index.
        if (!c.win && c.announced == 0) {
            EXPECT_EQ(folder.Read(shell_testing::kSaveFile), before);
        }
    }
}

// The saved count is read straight after each call, with no frame run between, so every change
// must reach the file at once. The coins go from 7 to 12, then up by kDebugRichCoins, then to 0,
// with one announcement for each step.
TEST_F(ShellTest, CoinsWonInPlayAndTheDebugCoinCommandsAreSavedAndAnnounced) {
    folder.Write(shell_testing::kSaveFile, SaveWith(0, 0, 7));
    ASSERT_NO_FATAL_FAILURE(StartScene());
    int announced = 0;
    app->onCurrenciesChanged.Add([&] { ++announced; });

    Core().currenciesController.WinCurrency(5, nullptr);
    EXPECT_EQ(SavedCount(SavedDataTUCategory::CURRENCY), 12);
    app->DebugRich();
    EXPECT_EQ(SavedCount(SavedDataTUCategory::CURRENCY), 12 + AppController::kDebugRichCoins);
    app->DebugPoor();
    EXPECT_EQ(SavedCount(SavedDataTUCategory::CURRENCY), 0);
    EXPECT_EQ(app->GetCurrencies(), 0);
    EXPECT_EQ(announced, 3);
}

// Unlike a win, which leaves the core game on the old level until Quit, this command saves index 1
// and warms it up in the same call. It raises "level" rather than "cleared", and no coins or score
// come with it.
TEST_F(ShellTest, DebugNextLevelSavesTheNextIndexAndWarmsItUp) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    ShellEvents events;
    events.Listen(*app, Core());

    app->DebugNextLevel();
    EXPECT_EQ(SavedCount(SavedDataTUCategory::PLAYER_LEVEL), 1);
    EXPECT_EQ(Core().CurrentLevelIdx(), 1);
    EXPECT_EQ(events.names, (std::vector<std::string>{"level", "exited", "warmup"}));
}

TEST_F(ShellTest, NeedRestartWarmsUpAndStartsTheLevelAtTheNextFrame) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    int started = 0;
    Core().onGameStarted.Add([&] { ++started; });

    // Setting the flag does nothing by itself; the shell acts on it during the next frame.
    app->needRestart = true;
    GetEngine().RunFrames(1);
    EXPECT_FALSE(app->needRestart);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Core().GameStateMachine.CurrentState(), &Core().GS_STARTED);
    // The flag was cleared when it was served, so a further frame must not start the level a
    // second time.
    GetEngine().RunFrames(1);
    EXPECT_EQ(started, 1);
}

// Starting play, from the menu or by a restart, leaves the first frame of play nothing of
// its own to lay out or send: the HUD it shows is built and the fresh ground is in its
// meshes and colliders already.
TEST_F(ShellTest, StartingPlayLeavesTheFirstFrameNoLayoutAndNoTileToSend) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    engine::UISystem& ui = GetEngine().Get<engine::UISystem>();
    // The order matters: "menu" starts play from the warmed-up level, and "restart" then begins
    // from the play that the first pass left running.
    for (const char* way : {"menu", "restart"}) {
        SCOPED_TRACE(way);
        if (std::string(way) == "menu")
            app->Go();
        else
            app->Restart();
        ASSERT_EQ(Core().GameStateMachine.CurrentState(), &Core().GS_STARTED);
        EXPECT_EQ(GetEngine().Get<PaintableTilesSync>().PendingCount(), 0);
        // No frame has run since play started, so a rebuild asked for here finds whatever layout
        // work was left over. Zero rebuilt meshes means there was none.
        ui.Rebuild();
        EXPECT_EQ(ui.Stats().meshRebuilds, 0);
        // Lets the level play for a while, so that the restart in the next pass replaces a level
        // in use and not an untouched one.
        GetEngine().RunFrames(30);
    }
}

TEST_F(ShellTest, ResetDataBringsBackTheFreshRecordWithSettingsOnAndWarmsUpLevelZero) {
    folder.Write(shell_testing::kSaveFile, SaveWith(3, 40, 900));
    ASSERT_NO_FATAL_FAILURE(StartScene());
    // Both settings are turned off and a preference is stored first, so that the reset has
    // something to undo in each place.
    AppSettings::Instance()->SetVibrationsEnabled(false);
    AppSettings::Instance()->SetAudioEnabled(false);
    GetEngine().Get<engine::Preferences>().SetInt("tutorialSeen", 1);
    ASSERT_EQ(Core().CurrentLevelIdx(), 3);
    ShellEvents events;
    events.Listen(*app, Core());

    app->ResetData();
    EXPECT_EQ(folder.Read(shell_testing::kSaveFile), kFreshRecord);
    EXPECT_FALSE(GetEngine().Get<engine::Preferences>().HasKey("tutorialSeen"));
    // The best score falls from 40 to 0 without a "best" event; only coins and level are announced
    // before the new warm-up.
    EXPECT_EQ(events.names, (std::vector<std::string>{"currencies", "level", "exited", "warmup"}));
    EXPECT_EQ(Core().CurrentLevelIdx(), 0);
    EXPECT_TRUE(AppSettings::Instance()->VibrationsEnabled());
    EXPECT_TRUE(AppSettings::Instance()->AudioEnabled());
    EXPECT_TRUE(VibrationManager::Enabled);
}

TEST_F(ShellTest, SettingsTurnedOffSurviveARestartAndVibrationIsAppliedAtCreation) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    AppSettings::Instance()->SetVibrationsEnabled(false);
    AppSettings::Instance()->SetAudioEnabled(false);
    EXPECT_FALSE(VibrationManager::Enabled);
    // Each setter writes the file immediately, so no frame or orderly exit is needed for the
    // choice to survive.
    EXPECT_EQ(SavedFile()["vibrationEnabled"], false);
    EXPECT_EQ(SavedFile()["audioEnabled"], false);

    // A new run of the application: the vibration service starts switched on.
    VibrationManager::ResetToDefaults();
    // Starts as true so that the check below also fails if the callback never runs.
    bool enabledBeforeFirstFrame = true;
    // The second start reads the file left by the first. The callback runs before any frame, which
    // shows that the saved setting is applied while the shell is being created.
    ASSERT_NO_FATAL_FAILURE(StartScene([&] { enabledBeforeFirstFrame = VibrationManager::Enabled; }));
    EXPECT_FALSE(enabledBeforeFirstFrame);
    EXPECT_FALSE(AppSettings::Instance()->VibrationsEnabled());
    EXPECT_FALSE(AppSettings::Instance()->AudioEnabled());
}

// Uses a bare engine of its own in place of the fixture's scene, so the shell has neither
// reference set. The three calls after the frames need the missing objects again, yet the total
// must stay at two asserts, one for each object and not one for each use.
TEST_F(ShellTest, AShellWithoutSavedDataOrCoreGameAssertsOnceEachAndKeepsRunning) {
    engine::Engine engine;
    engine::GameObject* go = engine.CreateGameObject("Shell");
    AppController* shell = nullptr;
    std::vector<std::string> asserts = testsupport::AssertsDuring([&] {
        shell = go->AddComponent<AppController>();
        engine.RunFrames(2);
        shell->OnGameEnded();
        shell->DebugRich();
        shell->ResetData();
    });
    EXPECT_EQ(shell->GetPlayerLevel(), 0);
    // The size check is fatal because the lines after it index both messages. Their order is fixed
    // too: the core game is reported first.
    ASSERT_EQ(asserts.size(), 2u);
    EXPECT_NE(asserts[0].find("no core game (coreGame)"), std::string::npos) << asserts[0];
    EXPECT_NE(asserts[1].find("no saved-data controller (savedDataController)"), std::string::npos)
        << asserts[1];
}

}  // namespace
