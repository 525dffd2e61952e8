#pragma once
// An animator's authored graph (a data asset under assets/animators/): its parameters,
// its states (each a procedural motion with a duration) and the transitions between them.
//   {"type": "AnimatorController",
//    "parameters": [{"name": "Hide", "type": "Trigger"}, {"name": "IsVisible", "type": "Bool", "default":
//    1}], "defaultState": "Shown", "states": [{"name": "Shown"},
//               {"name": "Hiding", "motion": {"kind": "Fade", "from": 1, "to": 0}, "duration": 0.3,
//                "endEvent": "DisableNow"}],
//    "transitions": [{"from": "Any", "to": "Hiding", "conditions": [{"parameter": "Hide", "mode": "If"}]}]}
// Parameter types: "Bool", "Float", "Int", "Trigger". Condition modes: "If" and "IfNot"
// (bool, trigger), "Greater", "Less" (float, int), "Equals", "NotEqual" (int).
// A transition fires when all its conditions hold and, with hasExitTime, once the state's
// normalised time has reached exitTime; it needs at least one of the two. "Any" (or an
// empty "from") leaves from every state and is checked before the state's own, in order.
// Read-only once loaded; shared by every animator that names it.
#include <string>
#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/AnimatorMotion.h"

namespace engine {

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameterDef {
    std::string name;
    std::string type = "Float";
    float defaultValue = 0;  // a bool or trigger is true when non-zero; an int is rounded

    template <class R>
    static void Reflect(R& r) {
        r.Field("name", &AnimatorParameterDef::name);
        r.Field("type", &AnimatorParameterDef::type);
        r.Field("default", &AnimatorParameterDef::defaultValue);
    }
    AnimatorParameterType parsedType = AnimatorParameterType::Float;
    int hash = 0;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    std::string mode = "If";
    float threshold = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("parameter", &AnimatorCondition::parameter);
        r.Field("mode", &AnimatorCondition::mode);
        r.Field("threshold", &AnimatorCondition::threshold);
    }
    Mode parsedMode = Mode::If;
    int parameterIndex = -1;
};

struct AnimatorState {
    std::string name;
    AnimatorMotion motion;
    float duration = 1;  // seconds at speed 1; 0 ends at once
    float speed = 1;
    bool loop = false;     // the motion repeats every duration
    std::string endEvent;  // reflected method called on the animator's object at each end

    template <class R>
    static void Reflect(R& r) {
        r.Field("name", &AnimatorState::name);
        r.Field("motion", &AnimatorState::motion);
        r.Field("duration", &AnimatorState::duration);
        r.Field("speed", &AnimatorState::speed);
        r.Field("loop", &AnimatorState::loop);
        r.Field("endEvent", &AnimatorState::endEvent);
    }
    int hash = 0;
};

struct AnimatorTransition {
    std::string from;  // a state's name, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // normalised time of the source state
    bool canTransitionToSelf = false;  // for "Any": may restart the state it would leave

    template <class R>
    static void Reflect(R& r) {
        r.Field("from", &AnimatorTransition::from);
        r.Field("to", &AnimatorTransition::to);
        r.Field("conditions", &AnimatorTransition::conditions);
        r.Field("hasExitTime", &AnimatorTransition::hasExitTime);
        r.Field("exitTime", &AnimatorTransition::exitTime);
        r.Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
    }
    int fromIndex = -1;  // -1: any state
    int toIndex = -1;
};

class AnimatorController final : public Asset {
public:
    std::vector<AnimatorParameterDef> parameters;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    template <class R>
    static void Reflect(R& r) {
        r.Field("parameters", &AnimatorController::parameters);
        r.Field("defaultState", &AnimatorController::defaultState);
        r.Field("states", &AnimatorController::states);
        r.Field("transitions", &AnimatorController::transitions);
    }
    void OnLoaded(ReadContext& ctx) override;
    // Resolves names and checks the graph after it was filled in code; false with the
    // reason otherwise.
    bool Build(std::string& error);

    int defaultStateIndex() const { return defaultStateIndex_; }
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int FindParameter(int hash) const;

private:
    bool Build(std::vector<std::string>& errors);
    int defaultStateIndex_ = -1;
};

}  // namespace engine
