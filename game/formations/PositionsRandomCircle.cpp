#include "game/formations/PositionsRandomCircle.h"

#include <cmath>

#include "toolkit/foundation/Random.h"

ENGINE_REGISTER_TYPE(PositionsRandomCircle);

namespace {
// One generator for every random circle: angles need only differ from call to call.
Tessel::Random& SharedRandom() {
    static Tessel::Random random = Tessel::Random::FromTime();
    return random;
}
}  // namespace

glm::vec3 PositionsRandomCircle::GetLocalPositionIndex(int index) {
    constexpr float kTwoPi = 6.2831855f;
    const float angle = kTwoPi * float(SharedRandom().NextDouble());
    // fmod by 0 is NaN: with no span every position sits at the nearest distance.
    const float wrapped =
        minMaxDistance.y != 0 ? std::fmod(distanceGain * float(index), minMaxDistance.y) : 0.0f;
    const float r = minMaxDistance.x + wrapped;
    return {std::cos(angle) * r, 0.0f, std::sin(angle) * r};
}
