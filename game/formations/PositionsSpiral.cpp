/*
 * Computes each spiral position from its index and the settings alone, so repeated lookups agree.
 */
#include "game/formations/PositionsSpiral.h"

#include <cmath>

ENGINE_REGISTER_TYPE(PositionsSpiral);

glm::vec3 PositionsSpiral::GetLocalPositionIndex(int index) {
    constexpr float kTwoPi = 6.2831855f;
    const float i = float(index);
    // With the default settings, index 10 turns 1 - 0.01 = 0.99 of a circle, at distance 6.
    const float t = circleRatioPerIndex * i - circleRatioPerIndex * i * circleRatioLostPerIndex;
    const float angle = kTwoPi * t;
    const float r = distancePerIndex * i + minDistance;
    return {std::cos(angle) * r, 0.0f, std::sin(angle) * r};
}
