#pragma once
// PositionsPoisson: a stored Poisson-disk scatter on the ground plane (x, z) within
// maxRadius of the anchor, spaceBetweenPositions apart (world units). Play reads the stored
// list as authored; only RecomputePositions (an editing step) regenerates it.
#include <vector>

#include "game/formations/PositionsDef.h"
#include "toolkit/foundation/Random.h"

class PositionsPoisson final : public PositionsDef {
public:
    std::vector<glm::vec3> positions;
    float maxRadius = 40;
    float spaceBetweenPositions = 2;
    Tessel::Random random = Tessel::Random::FromTime();  // not stored

    // positions[index]; an index outside the list logs an error and gives (0, 0, 0).
    glm::vec3 GetLocalPositionIndex(int index) override;
    int GetMaxCount() override { return int(positions.size()); }

    void RecomputePositions();

    template <class R>
    static void Reflect(R& r) {
        PositionsDef::Reflect(r);
        r.Field("positions", &PositionsPoisson::positions);
        r.Field("maxRadius", &PositionsPoisson::maxRadius);
        r.Field("spaceBetweenPositions", &PositionsPoisson::spaceBetweenPositions);
        r.Method("RecomputePositions", &PositionsPoisson::RecomputePositions);
    }
};
