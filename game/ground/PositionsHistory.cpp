#include "game/ground/PositionsHistory.h"

#include <cmath>

#include "engine/core/Transform.h"

ENGINE_REGISTER_TYPE(PositionsHistory);

void PositionsHistory::FixedUpdate() {
    glm::vec3 current = transform()->position();
    if (positions.empty() || glm::distance(current, positions.back()) > distanceBetweenPoints)
        positions.push_back(current);
}

float PositionsHistory::GetLength() const {
    return distanceBetweenPoints * float(positions.size() > 1 ? positions.size() - 1 : 0);
}

glm::vec3 PositionsHistory::GetHistoryPosition(float historyDistance) const {
    const size_t count = positions.size();
    if (count < 2) return glm::vec3(0.0f);
    // Guards the index below: a negative distance would step past the newest point.
    const float h = historyDistance > 0 ? historyDistance : 0.0f;
    if (h >= GetLength()) return positions.front();
    const float d = distanceBetweenPoints;  // > 0 here, since the length exceeds h >= 0
    // The stretch between the current position and the newest point counts as one spacing.
    const size_t k = count - size_t(h / d);
    const glm::vec3 p = k < count ? positions[k] : transform()->position();
    const glm::vec3 q = positions[k - 1];
    return p + (q - p) * (std::fmod(h, d) / d);
}
