/*
 * Drives a PauseController through calls and simulated application events, then compares its three
 * flags and the order of its notifications. The fixture records each event as a word and State()
 * packs the flags into three letters, so one comparison covers a whole step. Time moves only when
 * a test calls Tick, which makes the countdown limits exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "toolkit/foundation/PauseController.h"

namespace {

using Tessel::PauseController;

class PauseControllerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    PauseController* pause = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        pause = engine.CreateGameObject("Pause")->AddComponent<PauseController>();
        pause->onGamePaused.Add([this] { events.push_back("paused"); });
        pause->onGameResuming.Add([this] { events.push_back("resuming"); });
        pause->onGameResumed.Add([this] { events.push_back("resumed"); });
    }
    // Letters stand for started, paused and resuming in that order, with a dash for false: "SPR"
    // is a started game that is still paused while its countdown runs.
    std::string State() const {
        return std::string(pause->Started() ? "S" : "-") + (pause->Paused() ? "P" : "-") +
               (pause->Resuming() ? "R" : "-");
    }
};

TEST_F(PauseControllerTest, PauseNeedsAStartedGameAndAnEnabledController) {
    pause->Pause();
    EXPECT_EQ(State(), "---");
    pause->StartGame();
    pause->SetEnabled(false);
    pause->Pause();
    EXPECT_EQ(State(), "S--");
    pause->SetEnabled(true);
    pause->Pause();
    pause->Pause();
    EXPECT_EQ(State(), "SP-");
    // The calls before the start and while disabled raised nothing. The repeated Pause leaves the
    // state alone but still notifies, so listeners must cope with a second "paused".
    EXPECT_EQ(events, (std::vector<std::string>{"paused", "paused"}));
    pause->StopGame();
    EXPECT_EQ(State(), "---");
}

TEST_F(PauseControllerTest, BackgroundPausesAndComingBackResumesOnlyWithAutoResume) {
    pause->StartGame();
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    EXPECT_EQ(State(), "SP-");
    // With no countdown set, Resume finishes at once and "resuming" is not raised.
    pause->Resume();
    EXPECT_EQ(State(), "S--");
    pause->autoResume = true;
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    EXPECT_EQ(State(), "S--");
    EXPECT_EQ(events, (std::vector<std::string>{"paused", "resumed", "paused", "resumed"}));
}

TEST_F(PauseControllerTest, CountdownRunsInUnscaledTimeAndEndsOnTheFirstFrameAfterIt) {
    pause->resumingCountdown = 3;
    pause->StartGame();
    pause->Pause();
    engine.SetTimeScale(0);  // what a listener would do
    pause->Resume();
    EXPECT_EQ(State(), "SPR");
    EXPECT_FLOAT_EQ(pause->ResumingRemainingTime(), 3.0f);
    engine.Tick(1.5f);
    EXPECT_NEAR(pause->ResumingRemainingTime(), 1.5f, 1e-4f);
    engine.Tick(1.5f);  // exactly 3 s: not more than the countdown yet
    EXPECT_EQ(State(), "SPR");
    EXPECT_FLOAT_EQ(pause->ResumingRemainingTime(), 0.0f);
    // The total is now 3.1 s, past the 3 s limit, so this frame ends the pause.
    engine.Tick(0.1f);
    EXPECT_EQ(State(), "S--");
    EXPECT_EQ(events, (std::vector<std::string>{"paused", "resuming", "resumed"}));
}

TEST_F(PauseControllerTest, BackgroundDuringTheCountdownRaisesNoPauseAndComingBackRestartsIt) {
    pause->resumingCountdown = 2;
    pause->autoResume = true;
    pause->StartGame();
    pause->Pause();
    pause->Resume();
    engine.Tick(1.0f);
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    // The second "resuming" comes from autoResume on return, which starts the full 2 s again
    // although 1 s had passed.
    EXPECT_EQ(events, (std::vector<std::string>{"paused", "resuming", "resuming"}));
    EXPECT_FLOAT_EQ(pause->ResumingRemainingTime(), 2.0f);
}

TEST_F(PauseControllerTest, ADisabledControllerStillResumesButItsCountdownWaits) {
    pause->resumingCountdown = 1;
    pause->StartGame();
    pause->Pause();
    pause->SetEnabled(false);
    pause->Resume();
    engine.Tick(2.0f);
    EXPECT_EQ(State(), "SPR");
    pause->SetEnabled(true);
    // A single 0.1 s frame is enough because the 2 s spent disabled count too: the check was held
    // back, not the clock.
    engine.Tick(0.1f);
    EXPECT_EQ(State(), "S--");
}

}  // namespace
