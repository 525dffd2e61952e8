#pragma once
// PoissonDisk: scatters 2D points so that no two lie closer than a given distance, grown
// outwards from the origin. Results depend only on the generator's sequence.
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace Tessel {
class Random;
}

class PoissonDisk {
public:
    enum class Result : int32_t { Success = 0, NotFound = 1 };

    // The origin first, then every point found in order of discovery, each within
    // radiusMax of the origin and at least distanceBetweenPositions from the others.
    // A spacing that is not positive gives the origin alone (with an error logged).
    static std::vector<glm::vec2> ComputePositionsInRadius(float radiusMax, Tessel::Random& random,
                                                           float distanceBetweenPositions, int nbAttempts);

    // Tries nbAttempts points evenly spaced on a circle just beyond `radius` around
    // nearPoint, from a random starting angle; the first one with no existing point closer
    // than `radius` wins. (NotFound, (0, 0)) when all are too close or nbAttempts <= 0.
    static std::pair<Result, glm::vec2> ComputeNewPosition(const std::vector<glm::vec2>& existingPoints,
                                                           glm::vec2 nearPoint, float radius, int nbAttempts,
                                                           Tessel::Random& random);
};
