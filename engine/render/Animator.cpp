/*
 * Runs one object's walk through a controller's state graph. The controller is only read; the
 * parameter values, current state and times live here, with values_ in the same order as the
 * controller's parameters. Setters just store a value, and the next Advance acts on it: it moves
 * time on, reports a state's end, then takes at most one transition whose conditions hold. Lookups
 * bind to the current controller first, so the indices they get match values_.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

ENGINE_REGISTER_TYPE(Animator);

namespace {
// Handed out by reference when there is no controller, as kNoState is without a state, so both
// must outlive the call.
const std::vector<AnimatorParameterDef> kNoParameters;
// Frame times summed in floats fall a hair short of a state's exact end.
constexpr float kTimeTolerance = 1e-5f;
const std::string kNoState;

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}
}  // namespace

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: cheap, and the same number on every run and platform.
    uint32_t h = 2166136261u;
    for (char c : name) {
        // Through uint8_t, so that characters above 127 hash alike whether char is signed or not.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    // The top bit becomes the sign, so hashes can be negative: an empty name gives -2128831035.
    return static_cast<int>(h);
}

std::string Animator::Describe() const { return "Animator on " + name(); }

// Compares pointers only: a controller whose parameters or states were changed in place needs an
// explicit Rebind. The bound fields are mutable because const getters can be the first to bind.
void Animator::EnsureBound() const {
    if (bound_ == controller) return;
    const_cast<Animator*>(this)->Rebind();
}

// Sets bound_ before anything else, so the state and values that follow belong to that controller.
// Without a controller the state stays -1 and there are no values.
void Animator::Rebind() {
    bound_ = controller;
    values_.clear();
    state_ = -1;
    stateTime_ = normalizedTime_ = 0;
    if (!controller) return;
    for (const AnimatorParameterDef& p : controller->parameters) {
        // The default is stored in all three forms, and the parameter's type decides which one is
        // read. A default of 2.6 gives f = 2.6, i = 3 and b = true.
        Value v;
        v.f = p.defaultValue;
        v.i = static_cast<int>(std::lround(p.defaultValue));
        v.b = p.defaultValue != 0;
        values_.push_back(v);
    }
    Enter(controller->defaultStateIndex());
}

// Restarts both times, even when the state is entered again from itself. Time left over from the
// previous state is not carried across, and pending triggers stay as they are.
void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0;
    normalizedTime_ = 0;
}

void Animator::OnEnable() { Rebind(); }

void Animator::LateUpdate() { Advance(unscaledTime ? Time().unscaledDeltaTime : Time().deltaTime); }

// The order matters: time first, so that exit times see this step; then the end event, so that
// parameters it sets count in the same step; then the transitions.
void Animator::Advance(float seconds) {
    EnsureBound();
    if (!controller || state_ < 0) return;
    const AnimatorState& s = controller->states[state_];
    const int entered = state_;
    const float before = normalizedTime_;
    stateTime_ += seconds * speed * s.speed;
    // A state without a duration counts as finished on its first step, which fires its end and
    // meets exit times up to 1.
    normalizedTime_ = s.duration > 0 ? stateTime_ / s.duration : 1.0f;
    // A loop ends when the whole part grows: 0.8 to 1.2 is one end, and so is 0.8 to 3.2, however
    // many cycles the step spans. Other states end once, on reaching 1. The tolerance is on both
    // sides, so an end accepted a hair early is not reported again on the next step.
    const bool ended =
        s.loop ? std::floor(normalizedTime_ + kTimeTolerance) > std::floor(before + kTimeTolerance)
               : (before + kTimeTolerance < 1 && normalizedTime_ + kTimeTolerance >= 1);
    if (ended) {
        // Either call below can destroy this component, so self is tested after each one before
        // members are used again.
        Ref<Animator> self(this);
        if (!s.endEvent.empty()) BoundCall{Ref<Object>(gameObject()), s.endEvent}.Invoke();
        if (self) onStateEnd.Invoke(s.name);
        // The event may have disabled or destroyed us, or moved the graph on.
        if (!self || !isActiveAndEnabled() || state_ != entered || bound_ != controller) return;
    }
    // At most one transition is taken per step; a chain of them needs a step for each.
    for (int pass = 0; pass < 2; ++pass) {
        // "Any" transitions first, then those of the current state, in authored order.
        for (const AnimatorTransition& t : controller->transitions) {
            // Skips transitions that belong to the other pass; a negative fromIndex marks "Any".
            if ((pass == 0) != (t.fromIndex < 0)) continue;
            if (pass == 1 && t.fromIndex != state_) continue;
            // Without this, an "Any" transition whose condition stays true would restart its
            // target on every step. A transition that names its own state as source is not held
            // back.
            if (pass == 0 && t.toIndex == state_ && !t.canTransitionToSelf) continue;
            if (!Holds(t)) continue;
            // Done only once the whole transition holds, so a trigger tested by one that failed
            // stays pending. Triggers this transition did not test are kept as well.
            for (const AnimatorCondition& c : t.conditions)
                if (controller->parameters[c.parameterIndex].parsedType == AnimatorParameterType::Trigger)
                    values_[c.parameterIndex].b = false;
            Enter(t.toIndex);
            return;
        }
    }
}

// True when the exit time, if used, and all conditions are met; it changes nothing, leaving
// triggers to Advance. The normalised time of a loop keeps growing, so an exit time of 0.75 also
// holds at 1.1, early in the second cycle.
bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.hasExitTime && normalizedTime_ + kTimeTolerance < t.exitTime) return false;
    using M = AnimatorCondition::Mode;
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[c.parameterIndex];
        const bool isInt = controller->parameters[c.parameterIndex].parsedType == AnimatorParameterType::Int;
        // Greater and Less serve both number types, so an int is compared as a float with the
        // unrounded threshold.
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.parsedMode) {
            case M::If:
                ok = v.b;
                break;
            case M::IfNot:
                ok = !v.b;
                break;
            case M::Greater:
                ok = number > c.threshold;
                break;
            case M::Less:
                ok = number < c.threshold;
                break;
            case M::Equals:
                // The threshold is authored as a float and rounded to the nearest whole number:
                // 2.6 matches 3.
                ok = v.i == static_cast<int>(std::lround(c.threshold));
                break;
            case M::NotEqual:
                ok = v.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Skips conditions and does not report an end for the state it leaves. Playing the current state
// restarts it; an unknown name leaves the state alone.
void Animator::Play(std::string_view stateName) {
    EnsureBound();
    int index = controller ? controller->FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning(Describe() + ": no state \"" + std::string(stateName) + "\" to play");
        return;
    }
    Enter(index);
}

// Binding comes before the search because Lookup uses the index on values_ without binding itself.
int Animator::IndexOf(std::string_view name) const {
    EnsureBound();
    return controller ? controller->FindParameter(name) : -1;
}

int Animator::IndexOf(int hash) const {
    EnsureBound();
    return controller ? controller->FindParameter(hash) : -1;
}

std::string Animator::ParameterName::Text() const {
    return byHash ? "with hash " + std::to_string(hash) : "\"" + std::string(name) + "\"";
}

// Turns an index from IndexOf into the stored value, or logs and returns nullptr when the
// parameter is missing or of another type. The operation and label only serve the warning.
const Animator::Value* Animator::Lookup(int index, AnimatorParameterType type, const char* operation,
                                        const ParameterName& label) const {
    if (index < 0) {
        Log::Warning(Describe() + ": " + operation + ": no parameter " + label.Text() +
                     (controller ? "" : " (no controller)"));
        return nullptr;
    }
    // A missing controller also gives index -1, so from here on it is set.
    AnimatorParameterType actual = controller->parameters[index].parsedType;
    if (actual != type) {
        Log::Warning(Describe() + ": " + operation + ": parameter \"" + controller->parameters[index].name +
                     "\" is a " + TypeName(actual) + ", not a " + TypeName(type));
        return nullptr;
    }
    return &values_[index];
}

Animator::Value* Animator::Lookup(int index, AnimatorParameterType type, const char* operation,
                                  const ParameterName& label) {
    // Casting const away is fine here: this overload is called on a non-const Animator, whose
    // values_ it points into.
    return const_cast<Value*>(static_cast<const Animator*>(this)->Lookup(index, type, operation, label));
}

using PT = AnimatorParameterType;

// The name and hash forms of each accessor differ only in the search and in how a warning names
// the parameter.
void Animator::SetBool(std::string_view n, bool value) {
    if (Value* v = Lookup(IndexOf(n), PT::Bool, "SetBool", ParameterName{n})) v->b = value;
}
void Animator::SetBool(int h, bool value) {
    if (Value* v = Lookup(IndexOf(h), PT::Bool, "SetBool", ParameterName{{}, h, true})) v->b = value;
}
bool Animator::GetBool(std::string_view n) const {
    const Value* v = Lookup(IndexOf(n), PT::Bool, "GetBool", ParameterName{n});
    return v && v->b;
}
bool Animator::GetBool(int h) const {
    const Value* v = Lookup(IndexOf(h), PT::Bool, "GetBool", ParameterName{{}, h, true});
    return v && v->b;
}
void Animator::SetFloat(std::string_view n, float value) {
    if (Value* v = Lookup(IndexOf(n), PT::Float, "SetFloat", ParameterName{n})) v->f = value;
}
void Animator::SetFloat(int h, float value) {
    if (Value* v = Lookup(IndexOf(h), PT::Float, "SetFloat", ParameterName{{}, h, true})) v->f = value;
}
float Animator::GetFloat(std::string_view n) const {
    const Value* v = Lookup(IndexOf(n), PT::Float, "GetFloat", ParameterName{n});
    return v ? v->f : 0.0f;
}
float Animator::GetFloat(int h) const {
    const Value* v = Lookup(IndexOf(h), PT::Float, "GetFloat", ParameterName{{}, h, true});
    return v ? v->f : 0.0f;
}
void Animator::SetInteger(std::string_view n, int value) {
    if (Value* v = Lookup(IndexOf(n), PT::Int, "SetInteger", ParameterName{n})) v->i = value;
}
void Animator::SetInteger(int h, int value) {
    if (Value* v = Lookup(IndexOf(h), PT::Int, "SetInteger", ParameterName{{}, h, true})) v->i = value;
}
int Animator::GetInteger(std::string_view n) const {
    const Value* v = Lookup(IndexOf(n), PT::Int, "GetInteger", ParameterName{n});
    return v ? v->i : 0;
}
int Animator::GetInteger(int h) const {
    const Value* v = Lookup(IndexOf(h), PT::Int, "GetInteger", ParameterName{{}, h, true});
    return v ? v->i : 0;
}
// Triggers share the b field with bools; the type check in Lookup keeps SetBool from touching
// them. Setting one twice before a transition takes it counts once.
void Animator::SetTrigger(std::string_view n) {
    if (Value* v = Lookup(IndexOf(n), PT::Trigger, "SetTrigger", ParameterName{n})) v->b = true;
}
void Animator::SetTrigger(int h) {
    if (Value* v = Lookup(IndexOf(h), PT::Trigger, "SetTrigger", ParameterName{{}, h, true})) v->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    if (Value* v = Lookup(IndexOf(n), PT::Trigger, "ResetTrigger", ParameterName{n})) v->b = false;
}
void Animator::ResetTrigger(int h) {
    if (Value* v = Lookup(IndexOf(h), PT::Trigger, "ResetTrigger", ParameterName{{}, h, true})) v->b = false;
}
bool Animator::IsTriggerSet(std::string_view n) const {
    const Value* v = Lookup(IndexOf(n), PT::Trigger, "IsTriggerSet", ParameterName{n});
    return v && v->b;
}

const std::vector<AnimatorParameterDef>& Animator::parameters() const {
    return controller ? controller->parameters : kNoParameters;
}

// Logs nothing when the name is unknown, so it can be used to probe before a setter.
bool Animator::HasParameter(std::string_view name) const { return IndexOf(name) >= 0; }

// Points into the controller's own states, so it must not be kept across a change to that list.
const AnimatorState* Animator::CurrentState() const {
    EnsureBound();
    return controller && state_ >= 0 ? &controller->states[state_] : nullptr;
}

const std::string& Animator::CurrentStateName() const {
    const AnimatorState* s = CurrentState();
    return s ? s->name : kNoState;
}

int Animator::CurrentStateHash() const {
    const AnimatorState* s = CurrentState();
    return s ? s->hash : 0;
}

MotionValues Animator::Motion() const {
    const AnimatorState* s = CurrentState();
    if (!s) return {};
    // A loop passes the fraction of its cycle, 2.25 becoming 0.25; other states pass their time
    // unclamped, which can exceed 1. CurrentState has bound by now, so both times belong to this
    // controller.
    float u = s->loop ? normalizedTime_ - std::floor(normalizedTime_) : normalizedTime_;
    return s->motion.Evaluate(stateTime_, u);
}

}  // namespace engine
