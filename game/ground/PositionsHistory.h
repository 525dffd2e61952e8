#pragma once
// PositionsHistory: the path its object travelled, as world points about
// distanceBetweenPoints apart (oldest first), recorded each physics step. The list only
// grows. Answers the path's length and where the object was a distance back along it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class PositionsHistory final : public engine::Component {
public:
    float distanceBetweenPoints = 0;  // world units; the queries need it > 0
    std::vector<glm::vec3> positions;

    // distanceBetweenPoints × (points − 1): every recorded step counts as one spacing.
    float GetLength() const;
    // The point `historyDistance` world units back from the object's current position:
    // (0, 0, 0) with fewer than two points, the oldest point at or past the full length.
    // A negative or NaN distance reads as 0.
    glm::vec3 GetHistoryPosition(float historyDistance) const;

    void FixedUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("distanceBetweenPoints", &PositionsHistory::distanceBetweenPoints);
        r.Field("positions", &PositionsHistory::positions);
    }
};
