/*
 * Checks coroutine-based routines: when they start, what they resume on and what ends them.
 * StartRoutine runs the body up to its first wait, and later ticks of the engine carry it on. The
 * routines take logs, flags and counters by reference, so those must outlive any resumption. A
 * routine belongs to the component that started it and ends when that component's object is
 * deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

class Host final : public engine::Component {};

struct RoutineTest : ::testing::Test {
    engine::Engine engine;
    // Members are initialised in order of declaration: the object needs the engine and the
    // component needs the object.
    engine::GameObject* go = engine.CreateGameObject("Host");
    Host* host = go->AddComponent<Host>();
    std::vector<std::string> log;
};

engine::Routine Steps(std::vector<std::string>& log, engine::Engine& e) {
    log.push_back("start@" + std::to_string(e.Time().frameCount));
    co_await engine::NextFrame();
    log.push_back("next@" + std::to_string(e.Time().frameCount));
    co_await engine::WaitForSeconds(0.5);
    log.push_back("waited@" + std::to_string(e.Time().frameCount));
}

TEST_F(RoutineTest, RunsAtOnceThenResumesAfterItsWaits) {
    engine.Time().frameCount = 0;
    host->StartRoutine(Steps(log, engine));
    ASSERT_EQ(log, (std::vector<std::string>{"start@0"}));
    engine.Tick(0.1f);
    EXPECT_EQ(log.back(), "next@1");
    engine.RunFrames(3);  // 0.15 s more
    EXPECT_EQ(log.size(), 2u);
    // Ticks until the wait ends, with a cap so that a routine that does not resume fails the test
    // instead of hanging it.
    for (int i = 0; i < 10 && log.size() < 3; ++i) engine.Tick(0.1f);
    ASSERT_EQ(log.size(), 3u);
    // The half-second wait began at 0.1 s, so it cannot end before 0.6 s; the small allowance
    // covers rounding.
    EXPECT_GE(engine.Time().time, 0.6 - 1e-9);
}

engine::Routine GameWait(bool& done, double seconds) {
    co_await engine::WaitForSeconds(seconds);
    done = true;
}
engine::Routine RealWait(bool& done, double seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    done = true;
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroButUnscaledOnesDoNot) {
    bool game = false, real = false;
    host->StartRoutine(GameWait(game, 0.2));
    host->StartRoutine(RealWait(real, 0.2));
    engine.SetTimeScale(0);
    // These 30 frames exceed 0.2 s of unscaled time, but game time does not move.
    engine.RunFrames(30);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    engine.SetTimeScale(1);
    engine.RunFrames(30);
    EXPECT_TRUE(game);
}

engine::Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner begins");
    co_await engine::NextFrame();
    log.push_back("inner ends");
}
engine::Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer begins");
    co_await Inner(log);
    log.push_back("outer resumes");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    host->StartRoutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "inner begins"}));
    engine.Tick();
    // The inner routine's end and the outer one's resumption fall in the same tick; no frame is
    // lost between them.
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "inner begins", "inner ends", "outer resumes"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

engine::Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await engine::NextFrame();
    }
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedOrDestroyedOrStopped) {
    int a = 0, b = 0, c = 0;
    auto* other = engine.CreateGameObject("Other")->AddComponent<Host>();
    auto* third = engine.CreateGameObject("Third")->AddComponent<Host>();
    host->StartRoutine(Forever(a));
    other->StartRoutine(Forever(b));
    engine::RoutineHandle h = third->StartRoutine(Forever(c));
    // One pass at the start and one in each of two frames bring the counters to 3.
    engine.RunFrames(2);
    go->SetActive(false);
    engine.DestroyImmediate(other->gameObject());
    third->StopRoutine(h);
    engine.RunFrames(5);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(engine.Routines().Count(), 0u);
    go->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(a, 3);  // deactivation ended it for good
}

TEST_F(RoutineTest, InactiveObjectStartsNothing) {
    engine::LogCapture capture;
    go->SetActive(false);
    int ticks = 0;
    // The body does not run even to its first wait, and the handle returned tests false.
    EXPECT_FALSE(host->StartRoutine(Forever(ticks)));
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "inactive"), 1);
}

engine::Routine SelfStopping(engine::Component* self, int& ticks) {
    ++ticks;
    co_await engine::NextFrame();
    ++ticks;
    // The routine is stopped while its own body is executing. The body runs on to its next wait
    // and is not resumed after that, which leaves ticks at 2.
    self->gameObject()->SetActive(false);  // ends this very routine
    co_await engine::NextFrame();
    ++ticks;
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
    int ticks = 0;
    host->StartRoutine(SelfStopping(host, ticks));
    engine.RunFrames(4);
    EXPECT_EQ(ticks, 2);
}

engine::Routine UntilThenEndOfFrame(bool& flag, std::vector<std::string>& log) {
    co_await engine::WaitUntil([&flag] { return flag; });
    log.push_back("condition");
    co_await engine::EndOfFrame();
    log.push_back("end of frame");
}

TEST_F(RoutineTest, ConditionAndEndOfFrameWaits) {
    struct LateRecorder final : engine::Component {
        std::vector<std::string>* log;
        void LateUpdate() override { log->push_back("late"); }
    };
    bool flag = false;
    go->AddComponent<LateRecorder>()->log = &log;
    host->StartRoutine(UntilThenEndOfFrame(flag, log));
    engine.RunFrames(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "condition"), 0);
    log.clear();
    flag = true;
    engine.Tick();
    // The condition is tested before LateUpdate and the end-of-frame wait resumes after it, all in
    // one tick.
    EXPECT_EQ(log, (std::vector<std::string>{"condition", "late", "end of frame"}));
}

}  // namespace
