#pragma once
// CachedPositionsDef: freezes another formation's positions into a stored list. Asking for
// an index beyond the list appends the source's positions up to it; GetMaxCount is the
// stored count, so a list filled while editing fixes both the positions and their number.
#include <vector>

#include "engine/core/Ref.h"
#include "game/formations/PositionsDef.h"

class PositionsForceCount;

class CachedPositionsDef final : public PositionsDef {
public:
    engine::Ref<PositionsDef> sourcePositions;
    std::vector<glm::vec3> positions;

    // A negative index, or one beyond the list with no source to fill it, logs an error
    // and gives (0, 0, 0).
    glm::vec3 GetLocalPositionIndex(int index) override;
    int GetMaxCount() override { return int(positions.size()); }

    // Drops the cached positions from startIndex on (nothing when it is beyond the list).
    void ResetCache(int startIndex);

    template <class R>
    static void Reflect(R& r) {
        PositionsDef::Reflect(r);
        r.Field("sourcePositions", &CachedPositionsDef::sourcePositions);
        r.Field("positions", &CachedPositionsDef::positions);
    }

private:
    friend class PositionsForceCount;
    void ResetAllCache() { ResetCache(0); }
};
