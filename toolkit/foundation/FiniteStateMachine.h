#pragma once
// FiniteStateMachine<T>: runs one current state of type T (derived from StateBase<T>),
// timing it in game time so that durations follow the time scale. The machine does not
// own its states. Main thread only.
#include <functional>
#include <type_traits>

#include "engine/core/Engine.h"
#include "toolkit/foundation/StateBase.h"

namespace Tessel::FSM {

template <class T>
class FiniteStateMachine {
public:
    // Seconds of game time; until a clock is given, time stands at 0.
    using Clock = std::function<double()>;

    explicit FiniteStateMachine(Clock clock = {}) { SetClock(std::move(clock)); }
    void SetClock(Clock clock) {
        clock_ = clock ? std::move(clock) : Clock([] { return 0.0; });
    }
    // The scaled game time of `engine` (which must outlive the machine).
    static Clock GameTimeOf(const engine::Engine& engine) {
        return [&engine] { return engine.Time().time; };
    }

    T* CurrentState() const { return currentState_; }
    double currentStateStartTime = 0;

    // Leaves the current state (if any), restarts the clock and enters `state`. Setting
    // the current state again leaves and re-enters it. nullptr is ignored.
    void SetState(T* state) {
        static_assert(std::is_base_of_v<StateBase<T>, T>, "states derive from StateBase<T>");
        if (!state) return;
        if (currentState_) currentState_->Leave();
        currentStateStartTime = clock_();
        currentState_ = state;
        state->Enter();
    }

    // Updates the current state, then follows its automatic transition once it is due.
    void Update() {
        if (!currentState_) return;
        currentState_->Update();
        T* current = currentState_;  // the update may have changed state
        if (current->NextState() && GetCurrentStateDuration() >= current->MaxDuration())
            SetState(current->NextState());
    }

    float GetCurrentStateDuration() const { return static_cast<float>(clock_() - currentStateStartTime); }

private:
    Clock clock_;
    T* currentState_ = nullptr;
};

}  // namespace Tessel::FSM
