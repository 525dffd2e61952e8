#pragma once
// PositionsForceCount: how many formation positions the island spawn tests (forceCount).
// Validate, an editing step, refills `source`'s cache with exactly that many positions.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/formations/CachedPositionsDef.h"

class PositionsForceCount final : public engine::Component {
public:
    int forceCount = 10;
    engine::Ref<CachedPositionsDef> source;

    void Validate();

    template <class R>
    static void Reflect(R& r) {
        r.Field("forceCount", &PositionsForceCount::forceCount);
        r.Field("source", &PositionsForceCount::source);
        r.Method("Validate", &PositionsForceCount::Validate);
    }
};
