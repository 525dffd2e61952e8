#include "engine/render/Plane.h"

#include <cmath>

namespace engine {
namespace {
glm::vec3 UnitOrUp(const glm::vec3& n) {
    float len = glm::length(n);
    return len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
}
}  // namespace

Plane::Plane(const glm::vec3& inNormal, const glm::vec3& point)
    : normal(UnitOrUp(inNormal)), distance(-glm::dot(normal, point)) {}

Plane::Plane(const glm::vec3& inNormal, float d) : normal(UnitOrUp(inNormal)), distance(d) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = glm::dot(ray.direction, normal);
    float toPlane = -glm::dot(ray.origin, normal) - distance;
    // Near-parallel rays would meet the plane absurdly far away, or not at all.
    if (std::abs(along) < 1e-6f) {
        enter = 0.0f;
        return false;
    }
    enter = toPlane / along;
    return enter > 0.0f;
}

}  // namespace engine
