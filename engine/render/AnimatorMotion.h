#pragma once
// The procedural motions an animator state can name, and what they produce at a given
// moment: an offset of position (world units) and rotation (degrees, Euler x y z), a
// scale factor per axis and an alpha, for the renderer to apply on top of the object's
// own placement. Nothing here moves the object itself.
//
// Kinds, with t the seconds spent in the state and u its normalised time (0..1, or
// wrapping when the state loops), e = the ease applied to u:
//   None      nothing
//   Bob       position.y = amplitude × (1 − cos 2π·frequency·t) / 2
//   Swim      position.y = −depth; rotation.z = amplitude × sin 2π·frequency·t (a roll in degrees)
//   Jump      position.y = amplitude × 4e(1 − e): up and back down once per cycle
//   FallOver  rotation.x = from + (to − from) × e (degrees: from 0 to 90 falls forward)
//   Shrink    scale = 1 − e
//   Fade      alpha = from + (to − from) × e
//   Scale     scale = from + (to − from) × e
//   Shake     position.x, y = amplitude × (1 − e) × two sines at frequency (a fading tremor)
// Eases: "Linear", "EaseIn", "EaseOut", "EaseInOut", "Back" (overshoots a little, for
// pop-ins).
#include <string>

#include <glm/glm.hpp>

#include "engine/reflect/TypeInfo.h"

namespace engine {

struct MotionValues {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // degrees
    glm::vec3 scale{1.0f};
    float alpha = 1;
};

struct AnimatorMotion {
    enum class Kind { None, Bob, Swim, Jump, FallOver, Shrink, Fade, Scale, Shake };
    enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, Back };

    std::string kind = "None";
    std::string ease = "Linear";
    float from = 0;
    float to = 1;
    float amplitude = 1;
    float frequency = 1;  // cycles per second, for Bob, Swim and Shake
    float depth = 0;      // world units below the surface, for Swim

    template <class R>
    static void Reflect(R& r) {
        r.Field("kind", &AnimatorMotion::kind);
        r.Field("ease", &AnimatorMotion::ease);
        r.Field("from", &AnimatorMotion::from);
        r.Field("to", &AnimatorMotion::to);
        r.Field("amplitude", &AnimatorMotion::amplitude);
        r.Field("frequency", &AnimatorMotion::frequency);
        r.Field("depth", &AnimatorMotion::depth);
    }
    // Turns the names into kind and ease; reports unknown ones.
    bool OnAfterDeserialize(ReadContext& ctx);

    Kind parsedKind = Kind::None;
    Ease parsedEase = Ease::Linear;

    MotionValues Evaluate(float seconds, float normalizedTime) const;
    static float ApplyEase(Ease ease, float u);
};

}  // namespace engine
