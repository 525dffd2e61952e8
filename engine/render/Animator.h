#pragma once
// Animation state of an object (no drawing): the parameters of its controller (bool,
// float, int, trigger; by name or by hash), the current state of the controller's graph,
// its normalised time and the values of its procedural motion, which the renderer
// applies. The graph steps once a frame after Update and the routines (game time, or
// unscaled time with `unscaledTime`). A transition taken consumes the triggers it tested.
// When a state ends (each cycle, for a loop), its endEvent method is called on the first
// component of this object that reflects one, then onStateEnd is told the state's name.
// Enabling the animator (its object becoming active included) resets the parameters to
// their defaults and enters the default state.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/AnimatorController.h"

namespace engine {

class Animator final : public Component {
public:
    static constexpr int kExecutionOrder = -1000;  // before other LateUpdates read the state

    const AnimatorController* controller = nullptr;
    bool unscaledTime = false;
    float speed = 1;

    template <class R>
    static void Reflect(R& r) {
        r.Field("controller", &Animator::controller);
        r.Field("unscaledTime", &Animator::unscaledTime);
        r.Field("speed", &Animator::speed);
    }

    // The hash the parameter and state lookups by number use (stable across runs).
    static int StringToHash(std::string_view name);

    // Unknown parameters and type mismatches log a warning naming the object and do nothing
    // (getters then return false or 0).
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int hash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    // A trigger's pending flag (true from SetTrigger until a transition consumes it).
    bool IsTriggerSet(std::string_view name) const;

    // The controller's parameters in authored order (empty without a controller).
    const std::vector<AnimatorParameterDef>& parameters() const;
    bool HasParameter(std::string_view name) const;

    // The current state (nullptr without a controller).
    const AnimatorState* CurrentState() const;
    const std::string& CurrentStateName() const;  // empty without a state
    int CurrentStateHash() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name && CurrentState(); }
    // Seconds in the current state (times the speeds) and that over its duration; a
    // looping state's normalised time keeps growing (1.5: half-way through its second cycle).
    float StateTime() const { return stateTime_; }
    float NormalizedTime() const { return normalizedTime_; }
    MotionValues Motion() const;

    // Enters the named state at once (a warning for an unknown name).
    void Play(std::string_view stateName);
    // Back to the default parameter values and the default state.
    void Rebind();
    // Steps the graph by `seconds`; the frame loop does it every frame.
    void Advance(float seconds);

    CallbackList<const std::string&> onStateEnd;

    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    void EnsureBound() const;
    void Enter(int state);
    bool Holds(const AnimatorTransition& t) const;
    // How a call named its parameter; spelt out only when the lookup fails.
    struct ParameterName {
        std::string_view name;
        int hash = 0;
        bool byHash = false;
        std::string Text() const;
    };
    Value* Lookup(int index, AnimatorParameterType type, const char* operation, const ParameterName& label);
    const Value* Lookup(int index, AnimatorParameterType type, const char* operation,
                        const ParameterName& label) const;
    int IndexOf(std::string_view name) const;
    int IndexOf(int hash) const;
    std::string Describe() const;

    // Bound lazily so that a controller set in code after the object was enabled works.
    mutable const AnimatorController* bound_ = nullptr;
    mutable std::vector<Value> values_;
    mutable int state_ = -1;
    mutable float stateTime_ = 0;
    mutable float normalizedTime_ = 0;
};

}  // namespace engine
