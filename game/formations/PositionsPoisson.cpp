/*
 * Looks positions up in a stored list that a separate step replaces with a fresh scatter; a lookup
 * never extends the list.
 */
#include "game/formations/PositionsPoisson.h"

#include <string>

#include "engine/core/Log.h"
#include "game/formations/PoissonDisk.h"

ENGINE_REGISTER_TYPE(PositionsPoisson);

glm::vec3 PositionsPoisson::GetLocalPositionIndex(int index) {
    if (index < 0 || index >= int(positions.size())) {
        engine::Log::Error("PositionsPoisson on '" + name() + "': index " + std::to_string(index) +
                           " outside the " + std::to_string(positions.size()) + " stored positions");
        return glm::vec3(0.0f);
    }
    return positions[size_t(index)];
}

// The generator is passed by reference and moves on, so a second run continues its sequence
// instead of repeating the layout; with an invalid spacing the list ends up with the origin alone.
void PositionsPoisson::RecomputePositions() {
    constexpr int kAttempts = 3;
    const std::vector<glm::vec2> points =
        PoissonDisk::ComputePositionsInRadius(maxRadius, random, spaceBetweenPositions, kAttempts);
    positions.clear();
    positions.reserve(points.size());
    // The scatter's second axis becomes z; height stays 0.
    for (const glm::vec2& p : points) positions.emplace_back(p.x, 0.0f, p.y);
}
