/*
 * Checks an authored state graph and resolves its text into what Animator runs on: names become
 * indices and hashes, type and mode words become enums. Loading and building in code share one
 * Build, which goes on after a mistake so that all of them are reported together. Parameters and
 * states are resolved before transitions, which refer to both. Animator uses the indices as they
 * are, so Build must succeed before a controller runs, and again after its lists or names change.
 */
#include "engine/render/AnimatorController.h"

#include <cmath>

#include "engine/reflect/ReadContext.h"
#include "engine/render/Animator.h"

namespace engine {

ENGINE_REGISTER_TYPE(AnimatorController);

namespace {

// The match is exact, case included; on failure out keeps its old value.
bool ParseType(const std::string& text, AnimatorParameterType& out) {
    const struct {
        const char* name;
        AnimatorParameterType type;
    } names[] = {{"Float", AnimatorParameterType::Float},
                 {"Int", AnimatorParameterType::Int},
                 {"Bool", AnimatorParameterType::Bool},
                 {"Trigger", AnimatorParameterType::Trigger}};
    for (const auto& n : names)
        if (text == n.name) {
            out = n.type;
            return true;
        }
    return false;
}

bool ParseMode(const std::string& text, AnimatorCondition::Mode& out) {
    // The position is cast straight to Mode, so this order must match the enum's.
    const char* names[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
    for (int i = 0; i < 6; ++i)
        if (text == names[i]) {
            out = static_cast<AnimatorCondition::Mode>(i);
            return true;
        }
    return false;
}

// Follows the fields Animator::Holds reads: If and IfNot test the flag, Greater and Less a number,
// Equals and NotEqual the whole number only, which is why Float is refused there.
bool ModeFits(AnimatorCondition::Mode mode, AnimatorParameterType type) {
    using M = AnimatorCondition::Mode;
    using T = AnimatorParameterType;
    switch (mode) {
        case M::If:
        case M::IfNot:
            return type == T::Bool || type == T::Trigger;
        case M::Greater:
        case M::Less:
            return type == T::Float || type == T::Int;
        case M::Equals:
        case M::NotEqual:
            return type == T::Int;
    }
    return false;
}

// Tested before any state lookup, so a state named "Any" cannot be singled out as a source.
bool IsAny(const std::string& from) { return from.empty() || from == "Any"; }

}  // namespace

// Returns the first match, which Build relies on to find duplicates.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Works on the hashes Build stores, so it finds nothing reliable before that. If two names shared
// a hash, the earlier parameter would win.
int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

void AnimatorController::OnLoaded(ReadContext& ctx) {
    std::vector<std::string> errors;
    Build(errors);
    for (const std::string& e : errors) ctx.Error(e);
}

bool AnimatorController::Build(std::string& error) {
    std::vector<std::string> errors;
    // Motions filled in code have not been through reading: parse their names here.
    for (AnimatorState& s : states) {
        // A new context for each state, so that errors already copied are not added again.
        ReadContext ctx;
        ctx.path.push_back("states[" + s.name + "].motion");
        if (!s.motion.OnAfterDeserialize(ctx))
            errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
    }
    // The result is not needed: motion errors are in the same list, and the list as a whole
    // decides.
    Build(errors);
    error.clear();
    for (const std::string& e : errors) error += (error.empty() ? "" : "; ") + e;
    return errors.empty();
}

bool AnimatorController::Build(std::vector<std::string>& errors) {
    // The caller's list may already hold errors; only those added here make this call fail.
    const size_t before = errors.size();
    for (size_t i = 0; i < parameters.size(); ++i) {
        // A name is a duplicate when its first match is an earlier entry: with A, B, A, index 2
        // finds 0 and is the one reported.
        AnimatorParameterDef& p = parameters[i];
        const std::string at = "parameters[" + std::to_string(i) + "]: ";
        if (p.name.empty())
            errors.push_back(at + "a parameter needs a name");
        else if (FindParameter(p.name) != static_cast<int>(i))
            errors.push_back(at + "two parameters are named \"" + p.name + "\"");
        if (!ParseType(p.type, p.parsedType))
            errors.push_back(at + "unknown parameter type \"" + p.type +
                             "\" (known: Bool, Float, Int, Trigger)");
        p.hash = Animator::StringToHash(p.name);
    }
    if (states.empty()) errors.push_back("states: a controller needs at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        AnimatorState& s = states[i];
        const std::string at = "states[" + std::to_string(i) + "]: ";
        if (s.name.empty())
            errors.push_back(at + "a state needs a name");
        else if (FindState(s.name) != static_cast<int>(i))
            errors.push_back(at + "two states are named \"" + s.name + "\"");
        // Written as a negated comparison so that NaN fails too; isfinite then rules out infinity.
        if (!(s.duration >= 0) || !std::isfinite(s.duration))
            errors.push_back(at + "duration must be 0 or more seconds");
        if (!(s.speed >= 0) || !std::isfinite(s.speed)) errors.push_back(at + "speed must be 0 or more");
        if (s.loop && s.duration <= 0) errors.push_back(at + "a looping state needs a duration above 0");
        s.hash = Animator::StringToHash(s.name);
    }
    // An empty defaultState means the first state. With no states it is -1, already reported
    // above, so the next check speaks only of a name that was not found.
    defaultStateIndex_ = defaultState.empty() ? (states.empty() ? -1 : 0) : FindState(defaultState);
    if (defaultStateIndex_ < 0 && !defaultState.empty())
        errors.push_back("defaultState: no state \"" + defaultState + "\"");
    for (size_t i = 0; i < transitions.size(); ++i) {
        AnimatorTransition& t = transitions[i];
        const std::string at = "transitions[" + std::to_string(i) + "]: ";
        // Here -1 stands both for "Any" and for a name not found, so the next line asks IsAny
        // again to tell them apart.
        t.fromIndex = IsAny(t.from) ? -1 : FindState(t.from);
        if (!IsAny(t.from) && t.fromIndex < 0) errors.push_back(at + "no state \"" + t.from + "\" to leave");
        t.toIndex = FindState(t.to);
        if (t.toIndex < 0) errors.push_back(at + "no state \"" + t.to + "\" to enter");
        // With neither, the transition would hold on every step and its source state would be left
        // at once.
        if (t.conditions.empty() && !t.hasExitTime)
            errors.push_back(at + "a transition needs conditions or an exit time");
        for (size_t k = 0; k < t.conditions.size(); ++k) {
            AnimatorCondition& c = t.conditions[k];
            const std::string cat = at + "conditions[" + std::to_string(k) + "]: ";
            c.parameterIndex = FindParameter(c.parameter);
            // An unknown mode leaves parsedMode unchanged, so the fit with the parameter's type is
            // checked only when modeOk is true.
            bool modeOk = ParseMode(c.mode, c.parsedMode);
            if (!modeOk)
                errors.push_back(cat + "unknown mode \"" + c.mode +
                                 "\" (known: If, IfNot, Greater, Less, Equals, NotEqual)");
            if (c.parameterIndex < 0) {
                errors.push_back(cat + "no parameter \"" + c.parameter + "\"");
            } else if (modeOk && !ModeFits(c.parsedMode, parameters[c.parameterIndex].parsedType)) {
                errors.push_back(cat + "mode \"" + c.mode + "\" does not apply to the " +
                                 parameters[c.parameterIndex].type + " parameter \"" + c.parameter + "\"");
            }
        }
    }
    return errors.size() == before;
}

}  // namespace engine
