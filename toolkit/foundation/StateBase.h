#pragma once
// StateBase<T>: a state of a FiniteStateMachine<T> (T is the concrete state type): enter,
// update and leave callbacks, and an optional timed transition to NextState after
// MaxDuration seconds of game time. States are owned by whoever builds the machine.
#include <functional>

namespace Tessel::FSM {

template <class T>
class StateBase {
public:
    virtual ~StateBase() = default;

    std::function<void()> startAction;
    std::function<void()> updateAction;
    std::function<void()> leaveAction;

    float MaxDuration() const { return maxDuration_; }
    void SetMaxDuration(float seconds) { maxDuration_ = seconds; }
    // nullptr: no automatic transition.
    T* NextState() const { return nextState_; }
    void SetNextState(T* state) { nextState_ = state; }

    void SetAutoTransition(T* nextState, float duration) {
        maxDuration_ = duration;
        nextState_ = nextState;
    }

    void Enter() {
        if (startAction) startAction();
    }
    void Update() {
        if (updateAction) updateAction();
    }
    void Leave() {
        if (leaveAction) leaveAction();
    }

private:
    float maxDuration_ = 0;
    T* nextState_ = nullptr;
};

}  // namespace Tessel::FSM
