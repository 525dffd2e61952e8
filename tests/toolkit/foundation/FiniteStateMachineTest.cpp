/*
 * Drives a state machine with a clock set by hand and compares the enter, update and leave calls
 * it makes with an expected trace. The machine remembers the current state and when it was
 * entered; Update runs that state's action first and then looks for a timed transition that is
 * due. The last test swaps the hand-set clock for an engine's game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "toolkit/foundation/FiniteStateMachine.h"

namespace {

using Tessel::FSM::FiniteStateMachine;

struct TestState final : Tessel::FSM::StateBase<TestState> {};

// Two states that write their enter/update/leave calls to a shared trace, timed by a
// clock the test moves by hand.
class FiniteStateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto [state, name] : {std::pair{&a, "a"}, std::pair{&b, "b"}}) {
            // Each lambda owns a copy of the name, as the loop variables are gone by the time it
            // runs.
            std::string n = name;
            state->startAction = [this, n] { trace.push_back("enter " + n); };
            state->updateAction = [this, n] { trace.push_back("update " + n); };
            state->leaveAction = [this, n] { trace.push_back("leave " + n); };
        }
    }
    double now = 0;
    // The clock reads now afresh on each call, so assigning to now moves time for the machine.
    FiniteStateMachine<TestState> fsm{[this] { return now; }};
    TestState a, b;
    std::vector<std::string> trace;
};

TEST_F(FiniteStateMachineTest, SetStateLeavesTheOldStateBeforeEnteringTheNewOneAndRestartsTheClock) {
    fsm.SetState(&a);
    now = 2;
    EXPECT_FLOAT_EQ(fsm.GetCurrentStateDuration(), 2);
    fsm.SetState(&b);
    EXPECT_EQ(trace, (std::vector<std::string>{"enter a", "leave a", "enter b"}));
    EXPECT_EQ(fsm.CurrentState(), &b);
    EXPECT_FLOAT_EQ(fsm.GetCurrentStateDuration(), 0);
}

TEST_F(FiniteStateMachineTest, SettingTheCurrentStateAgainReentersItAndRestartsItsClock) {
    fsm.SetState(&a);
    now = 1.5;
    fsm.SetState(&a);
    EXPECT_EQ(trace, (std::vector<std::string>{"enter a", "leave a", "enter a"}));
    EXPECT_DOUBLE_EQ(fsm.currentStateStartTime, 1.5);
}

TEST_F(FiniteStateMachineTest, SetStateWithNoStateLeavesTheCurrentStateUntouched) {
    fsm.SetState(nullptr);
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    fsm.SetState(&a);
    now = 3;
    fsm.SetState(nullptr);
    EXPECT_EQ(fsm.CurrentState(), &a);
    EXPECT_EQ(trace, (std::vector<std::string>{"enter a"}));
    EXPECT_FLOAT_EQ(fsm.GetCurrentStateDuration(), 3);
}

TEST_F(FiniteStateMachineTest, UpdateWithoutAStateDoesNothingAndStatesWithoutCallbacksAreSilent) {
    fsm.Update();
    TestState bare;
    fsm.SetState(&bare);
    fsm.Update();
    fsm.SetState(&a);
    EXPECT_EQ(trace, (std::vector<std::string>{"enter a"}));
}

TEST_F(FiniteStateMachineTest, AutomaticTransitionFiresOnceTheDurationReachesMaxDuration) {
    a.SetAutoTransition(&b, 1.0f);
    fsm.SetState(&a);
    now = 0.99;
    // a has run for 0.99 of its 1.0 s. The second Update below still calls a's action before
    // moving on, hence two updates in the trace; b is entered but not yet updated.
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &a);
    now = 1.0;  // reaching the limit is enough
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &b);
    EXPECT_EQ(trace, (std::vector<std::string>{"enter a", "update a", "update a", "leave a", "enter b"}));
}

TEST_F(FiniteStateMachineTest, AutomaticTransitionIsReadFromTheStateTheUpdateLeftCurrent) {
    // a's update moves to b; b's own timed transition (already due) applies, a's does not.
    TestState c;
    a.SetAutoTransition(&c, 0);
    b.SetAutoTransition(&a, 0);
    a.updateAction = [this] { fsm.SetState(&b); };
    fsm.SetState(&a);
    // a's action makes b current with duration 0, which meets b's limit of 0, so b leaves for a.
    // Taking the transition from a would have led to c. The limit of a is met at once too, but
    // this Update makes no second timed transition.
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &a);
    EXPECT_EQ(trace, (std::vector<std::string>{"enter a", "leave a", "enter b", "leave b", "enter a"}));
}

TEST_F(FiniteStateMachineTest, NoNextStateMeansNoAutomaticTransition) {
    a.SetMaxDuration(0);
    fsm.SetState(&a);
    now = 100;
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &a);
}

TEST(FiniteStateMachineGameTime, DurationsFollowTheEnginesScaledGameTime) {
    engine::Engine engine;
    FiniteStateMachine<TestState> fsm{FiniteStateMachine<TestState>::GameTimeOf(engine)};
    TestState state;
    engine.RunFrames(3);
    fsm.SetState(&state);
    engine.SetTimeScale(0.5f);
    // Five ticks of 0.2 s at scale 0.5 add 0.5 s; the three frames run before SetState do not
    // count.
    for (int i = 0; i < 5; ++i) engine.Tick(0.2f);  // one real second at half speed
    EXPECT_NEAR(fsm.GetCurrentStateDuration(), 0.5f, 1e-4);
}

}  // namespace
