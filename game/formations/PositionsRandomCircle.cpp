/*
 * Derives only the distance from the index and draws the angle anew per lookup, so under a seed
 * the order and number of lookups decide which angle a position gets.
 */
#include "game/formations/PositionsRandomCircle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/core/LevelRandom.h"

ENGINE_REGISTER_TYPE(PositionsRandomCircle);

// The ancestor is searched for at each call, so moving the object under a level switches
// generators.
Tessel::Random& PositionsRandomCircle::Generator() {
    if (auto* level = gameObject()->GetComponentInParent<LevelRandomSource>(true)) return level->PlayRandom();
    return ownRandom_;
}

glm::vec3 PositionsRandomCircle::GetLocalPositionIndex(int index) {
    constexpr float kTwoPi = 6.2831855f;
    const float angle = kTwoPi * float(Generator().NextDouble());
    // fmod by 0 is NaN: with no span every position sits at the nearest distance.
    const float wrapped =
        minMaxDistance.y != 0 ? std::fmod(distanceGain * float(index), minMaxDistance.y) : 0.0f;
    // With minMaxDistance (5, 3) and distanceGain 0.5, index 7 gives 5 + (3.5 mod 3) = 5.5.
    const float r = minMaxDistance.x + wrapped;
    return {std::cos(angle) * r, 0.0f, std::sin(angle) * r};
}
