/*
 * Grows a scatter from the origin, using the result list as its own work queue. The outer loop
 * takes the points in turn and keeps asking for a neighbour just beyond the spacing until none
 * fits, then moves on. New points join the end and get their turn later, so the scatter is
 * finished when the last point has no room left around it.
 */
#include "game/formations/PoissonDisk.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "toolkit/foundation/Random.h"

std::vector<glm::vec2> PoissonDisk::ComputePositionsInRadius(float radiusMax, Tessel::Random& random,
                                                             float distanceBetweenPositions, int nbAttempts) {
    std::vector<glm::vec2> points{glm::vec2(0.0f)};
    // With no positive spacing nothing is ever rejected and the scatter would never end.
    if (!(distanceBetweenPositions > 0) || !std::isfinite(distanceBetweenPositions) ||
        !std::isfinite(radiusMax)) {
        engine::Log::Error("PoissonDisk.ComputePositionsInRadius: spacing " +
                           std::to_string(distanceBetweenPositions) + " and radius " +
                           std::to_string(radiusMax) +
                           " must be finite with a positive spacing; keeping the origin alone");
        return points;
    }
    size_t i = 0;
    while (i < points.size()) {
        const auto [result, p] =
            ComputeNewPosition(points, points[i], distanceBetweenPositions, nbAttempts, random);
        // A hit outside the radius also ends this point's turn, even if another angle might have
        // fitted inside.
        if (result == Result::NotFound || glm::length(p) > radiusMax) {
            ++i;
        } else {
            points.push_back(p);  // the same point is tried again
        }
    }
    return points;
}

std::pair<PoissonDisk::Result, glm::vec2> PoissonDisk::ComputeNewPosition(
    const std::vector<glm::vec2>& existingPoints, glm::vec2 nearPoint, float radius, int nbAttempts,
    Tessel::Random& random) {
    constexpr float kTwoPi = 6.2831855f;
    constexpr float kInvTwoPow31 = 4.656613e-10f;
    // One draw per call, whatever nbAttempts is, scaled to about 0 to 1 as a fraction of a turn.
    const float u0 = float(random.Next(0, 2147483647)) * kInvTwoPow31;
    const float radiusSq = radius * radius;
    for (int k = 0; k < nbAttempts; ++k) {
        // With 3 attempts and u0 = 0.25 the angles are 90, 210 and 330 degrees.
        const float angle = (u0 + float(k) / float(nbAttempts)) * kTwoPi;
        // The extra 0.001 keeps small rounding errors from putting the candidate inside
        // nearPoint's own radius: for radius 2 it lies 2.001 away, squared about 4.004 against 4.
        const glm::vec2 candidate =
            nearPoint + (radius + 0.001f) * glm::vec2(std::cos(angle), std::sin(angle));
        bool rejected = false;
        for (const glm::vec2& existing : existingPoints) {
            const glm::vec2 d = existing - candidate;
            if (glm::dot(d, d) < radiusSq) {
                rejected = true;
                break;
            }
        }
        if (!rejected) return {Result::Success, candidate};
    }
    return {Result::NotFound, glm::vec2(0.0f)};
}
