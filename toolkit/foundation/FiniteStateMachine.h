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
    // Seconds of game time; the default reads the current engine's clock (0 without one).
    using Clock = std::function<double()>;

    explicit FiniteStateMachine(Clock clock = GameTime) : clock_(std::move(clock)) {}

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

    static double GameTime() {
        engine::Engine* engine = engine::Engine::Current();
        return engine ? engine->Time().time : 0.0;
    }

private:
    Clock clock_;
    T* currentState_ = nullptr;
};

}  // namespace Tessel::FSM
