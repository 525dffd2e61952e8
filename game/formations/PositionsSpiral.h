#pragma once
// PositionsSpiral: a spiral on the ground plane (x, z). Position i turns by
// circleRatioPerIndex × (1 − circleRatioLostPerIndex) of a full turn per index and lies
// minDistance + distancePerIndex × i from the anchor (world units). Unbounded.
#include "game/formations/PositionsDef.h"

class PositionsSpiral final : public PositionsDef {
public:
    float minDistance = 1;
    float circleRatioPerIndex = 0.1f;
    float circleRatioLostPerIndex = 0.01f;
    float distancePerIndex = 0.5f;

    glm::vec3 GetLocalPositionIndex(int index) override;
    int GetMaxCount() override { return kUnbounded; }

    template <class R>
    static void Reflect(R& r) {
        PositionsDef::Reflect(r);
        r.Field("minDistance", &PositionsSpiral::minDistance);
        r.Field("circleRatioPerIndex", &PositionsSpiral::circleRatioPerIndex);
        r.Field("circleRatioLostPerIndex", &PositionsSpiral::circleRatioLostPerIndex);
        r.Field("distancePerIndex", &PositionsSpiral::distancePerIndex);
    }
};
