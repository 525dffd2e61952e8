// The pause panel in the shipped scene: pausing (back key or pause button) freezes game
// time and keeps the finger from the ground, resuming goes on with no stroke, restarting
// warms the same level up and starts it, the menu leads back with the same level; none of
// it changes the saved level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/input/ScriptedInput.h"
#include "game/ground/PaintableTiled.h"
#include "game/input/Player.h"
#include "game/level/InputController.h"
#include "game/screens/ScreensScene.h"

namespace {

using screens_testing::ScreensTest;

class PauseTest : public ScreensTest {
protected:
    // The paint over the whole ground: changes with every dab.
    uint64_t GroundPaint() {
        uint64_t sum = 0;
        PaintableTiled* ground = Core().CurrentSection()->paintable.Get();
        for (const auto& [coords, tile] : *ground->tiles)
            if (tile)
                for (engine::Color32 c : tile->VertColors()) sum += c.a;
        return sum;
    }
    Player& ThePlayer() { return *Core().CurrentPlayer()->GetComponent<Player>(); }
    InputController& Input() {
        InputController* input = nullptr;
        for (engine::Transform* root : GetEngine().Roots())
            if (auto* c = root->gameObject()->GetComponentInChildren<InputController>()) input = c;
        return *input;
    }
    Tessel::PauseController& Controller() { return *Pause().pauseController; }
    // A stroke from the start land out over the water, then winding there, 200 frames long.
    // `swing` sends it one way or the other.
    int BeginStroke(float swing = 150) {
        engine::ScriptedInput stroke(engine::ScriptClock::Frames);
        stroke.Begin(0, {360, 650});
        for (int f = 1; f <= 200; ++f)
            stroke.Move(f, {360 + swing * std::sin(f * 0.1f), std::min(650 + 10.0f * f, 1100.0f)});
        stroke.End(201);
        return GetEngine().Get<engine::Input>().Play(stroke);
    }
};

TEST_F(PauseTest, PausingMidStrokeFreezesTimeAndTheGroundAndResumingGoesOnWithoutTheStroke) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    Tap(*Root().mainMenu, "StartGame");
    const int stroke = BeginStroke();
    GetEngine().RunFrames(10);
    ASSERT_NE(ThePlayer().currentInput(), Player::CurrentInput::None);  // painting
    const uint64_t before = GroundPaint();
    GetEngine().RunFrames(5);
    ASSERT_NE(GroundPaint(), before);

    PressBack();
    EXPECT_TRUE(Controller().Paused());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CoreGame", "PausePanel"}));
    EXPECT_EQ(ThePlayer().currentInput(), Player::CurrentInput::None);
    const double time = GetEngine().Time().time;
    const uint64_t paused = GroundPaint();
    GetEngine().RunFrames(60);  // the finger goes on moving
    EXPECT_EQ(GetEngine().Time().time, time);
    EXPECT_EQ(GetEngine().Time().timeScale, 0);
    EXPECT_EQ(GroundPaint(), paused);
    EXPECT_EQ(Core().GameStateMachine.CurrentState(), &Core().GS_STARTED);

    // Resumed (the back key again) while the finger is still down: it paints nothing more.
    PressBack();
    EXPECT_FALSE(Controller().Paused());
    GetEngine().RunFrames(20);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CoreGame"}));
    EXPECT_EQ(GetEngine().Time().timeScale, 1);
    EXPECT_GT(GetEngine().Time().time, time);
    EXPECT_EQ(GroundPaint(), paused);
    EXPECT_EQ(ThePlayer().currentInput(), Player::CurrentInput::None);
    EXPECT_TRUE(GetEngine().Get<engine::Input>().IsPlaying(stroke));
    // A new stroke paints again.
    GetEngine().Get<engine::Input>().Stop(stroke);
    GetEngine().RunFrames(2);
    BeginStroke(-150);
    GetEngine().RunFrames(40);
    EXPECT_NE(GroundPaint(), paused);
}

TEST_F(PauseTest, RestartWarmsTheSameLevelUpAndTheMenuLeadsBackToItNeitherChangingTheSave) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    app->DebugNextLevel();  // level index 1, saved
    const SectionList level = Core().CurrentLevelPrefabs();
    const int32_t seed = Core().currentSeed;
    Tap(*Root().mainMenu, "StartGame");
    GetEngine().RunFrames(30);

    Tap(*Root().coreGame, "PauseGame");
    ASSERT_TRUE(Controller().Paused());
    Tap(Pause(), "Restart");
    GetEngine().RunFrames(20);
    EXPECT_FALSE(Controller().Paused());
    EXPECT_EQ(Core().GameStateMachine.CurrentState(), &Core().GS_STARTED);
    EXPECT_EQ(Core().CurrentLevelIdx(), 1);
    EXPECT_EQ(Core().CurrentLevelPrefabs(), level);
    EXPECT_EQ(Core().currentSeed, seed);
    EXPECT_LT(Core().GameStateMachine.GetCurrentStateDuration(), 1.0f);  // started anew
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CoreGame"}));
    EXPECT_EQ(GetEngine().Time().timeScale, 1);
    EXPECT_EQ(SavedCount(SavedDataTUCategory::PLAYER_LEVEL), 1);

    // A restart from elsewhere (the authors' key, the debug menu) while paused ends the pause too.
    PressBack();
    ASSERT_TRUE(Controller().Paused());
    app->Restart();
    GetEngine().RunFrames(20);
    EXPECT_FALSE(Controller().Paused());
    EXPECT_TRUE(Controller().Started());
    EXPECT_EQ(GetEngine().Time().timeScale, 1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CoreGame"}));

    PressBack();
    Tap(Pause(), "BackToMenu");
    GetEngine().RunFrames(20);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(Core().GameStateMachine.CurrentState(), &Core().GS_WARMUP);
    EXPECT_EQ(Core().CurrentLevelPrefabs(), level);
    EXPECT_EQ(Root().mainMenu->level->currentValue(), 2);
    EXPECT_EQ(SavedCount(SavedDataTUCategory::PLAYER_LEVEL), 1);
    // Nothing is played at the menu: losing the focus there pauses nothing.
    EXPECT_FALSE(Controller().Started());
    Controller().OnApplicationPause(true);
    EXPECT_FALSE(Controller().Paused());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"MainMenu"}));
}

TEST_F(PauseTest, TheBackKeyResumesFromThePanelAndPausesNothingOnceTheLevelEnded) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    Tap(*Root().mainMenu, "StartGame");
    PressBack();
    ASSERT_TRUE(Controller().Paused());
    PressBack();
    EXPECT_FALSE(Controller().Paused());
    Lose();
    GetEngine().RunFrames(20);
    PressBack();  // on the game-over screen: back to the menu
    GetEngine().RunFrames(20);
    EXPECT_FALSE(Controller().Paused());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"MainMenu"}));
}

}  // namespace
