/*
 * Turns a motion's authored names into enum values and computes its offsets for one moment in a
 * state. OnAfterDeserialize has to run first, because Evaluate goes by the parsed kind and ease,
 * not the strings, and those stay None and Linear until then. Evaluate keeps nothing between
 * calls, so equal times give equal values.
 */
#include "engine/render/AnimatorMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/ReadContext.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// The index of the match becomes the enum value, so a name table must keep the enum's order.
// Matching is exact, case included, and out is left alone when nothing matches.
template <class E, size_t N>
bool Parse(const char* const (&names)[N], const std::string& text, E& out) {
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

template <size_t N>
std::string List(const char* const (&names)[N]) {
    std::string s;
    for (size_t i = 0; i < N; ++i) s += (i ? ", " : "") + std::string(names[i]);
    return s;
}

const char* const kKinds[] = {"None", "Bob", "Swim", "Jump", "FallOver", "Shrink", "Fade", "Scale", "Shake"};
const char* const kEases[] = {"Linear", "EaseIn", "EaseOut", "EaseInOut", "Back"};

}  // namespace

// Both names are checked even if the first fails, so one load reports both mistakes.
bool AnimatorMotion::OnAfterDeserialize(ReadContext& ctx) {
    bool ok = true;
    if (!Parse(kKinds, kind, parsedKind)) {
        FieldScope scope(ctx, "kind");
        ctx.Error("unknown motion \"" + kind + "\" (known: " + List(kKinds) + ")");
        ok = false;
    }
    if (!Parse(kEases, ease, parsedEase)) {
        FieldScope scope(ctx, "ease");
        ctx.Error("unknown ease \"" + ease + "\" (known: " + List(kEases) + ")");
        ok = false;
    }
    return ok;
}

// Expects u in 0..1; every curve runs from 0 to 1. EaseInOut at 0.25 gives 0.0625 × 2.5, about
// 0.16.
float AnimatorMotion::ApplyEase(Ease ease, float u) {
    switch (ease) {
        case Ease::Linear:
            return u;
        case Ease::EaseIn:
            return u * u;
        case Ease::EaseOut:
            return 1 - (1 - u) * (1 - u);
        case Ease::EaseInOut:
            return u * u * (3 - 2 * u);
        case Ease::Back: {
            // Overshoots by about 10% before settling at 1.
            const float c = 1.70158f, v = u - 1;
            return 1 + (c + 1) * v * v * v + c * v * v;
        }
    }
    return u;
}

MotionValues AnimatorMotion::Evaluate(float seconds, float normalizedTime) const {
    MotionValues v;
    // Clamped before easing, so Back can still carry e past 1.
    const float u = std::clamp(normalizedTime, 0.0f, 1.0f);
    const float e = ApplyEase(parsedEase, u);
    // Runs on seconds, not normalised time, so the state's duration does not change the rate.
    const float wave = kTwoPi * frequency * seconds;
    switch (parsedKind) {
        case Kind::None:
            break;
        case Kind::Bob:
            v.position.y = amplitude * (1 - std::cos(wave)) * 0.5f;
            break;
        case Kind::Swim:
            v.position.y = -depth;
            v.rotation.z = amplitude * std::sin(wave);
            break;
        case Kind::Jump:
            // Peaks at amplitude when e is 0.5, since 4 × 0.5 × 0.5 = 1.
            v.position.y = amplitude * 4 * e * (1 - e);
            break;
        case Kind::FallOver:
            v.rotation.x = from + (to - from) * e;
            break;
        case Kind::Shrink:
            v.scale = glm::vec3(1 - e);
            break;
        case Kind::Fade:
            v.alpha = from + (to - from) * e;
            break;
        case Kind::Scale:
            v.scale = glm::vec3(from + (to - from) * e);
            break;
        case Kind::Shake:
            // Two unrelated rates so that the tremor does not trace a line.
            v.position.x = amplitude * (1 - e) * std::sin(wave);
            v.position.y = amplitude * (1 - e) * std::sin(wave * 1.37f + 1.0f);
            break;
    }
    return v;
}

}  // namespace engine
