#pragma once
// PositionsRandomCircle: positions on the ground plane (x, z) at a fresh random angle on
// every call. The distance is minMaxDistance.x + (distanceGain × index) mod minMaxDistance.y
// world units, so it grows with the index and wraps back. Unbounded. The angles come from
// the level's generator (LevelRandom.h) on an ancestor, so a seed replays them; outside a
// level (tests, editing tools) from the component's own, seeded from the clock.
#include "game/formations/PositionsDef.h"
#include "toolkit/foundation/Random.h"

class PositionsRandomCircle final : public PositionsDef {
public:
    glm::vec2 minMaxDistance{0.0f, 0.0f};  // x: nearest distance, y: span of the wrap
    float distanceGain = 0.1f;             // added per index

    glm::vec3 GetLocalPositionIndex(int index) override;
    int GetMaxCount() override { return kUnbounded; }

    template <class R>
    static void Reflect(R& r) {
        PositionsDef::Reflect(r);
        r.Field("minMaxDistance", &PositionsRandomCircle::minMaxDistance);
        r.Field("distanceGain", &PositionsRandomCircle::distanceGain);
    }

private:
    Tessel::Random& Generator();
    Tessel::Random ownRandom_ = Tessel::Random::FromTime();
};
