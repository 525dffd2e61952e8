#include "game/actors/PathFinderDirect.h"

ENGINE_REGISTER_TYPE(PathFinderDirect);

namespace {
float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}
}  // namespace

void PathFinderDirect::SetTarget(const glm::vec3& target) {
    // The engine's vector equality: a squared distance below 1e-10.
    if (path && !path->empty() && SquaredDistance(path->front(), target) < 1e-10f) return;
    std::swap(path, spare_);
    ReuseOrMakePath(path).assign(1, target);
}
