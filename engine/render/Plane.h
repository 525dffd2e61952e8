#pragma once
// An infinite plane: unit normal and signed distance, so that points p on it satisfy
// dot(normal, p) + distance = 0. World units.
#include <glm/glm.hpp>

#include "engine/render/Ray.h"

namespace engine {

struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    // The plane through `point` facing `inNormal` (normalised; a zero normal reads as up).
    Plane(const glm::vec3& inNormal, const glm::vec3& point);
    Plane(const glm::vec3& inNormal, float d);

    // Signed distance of `point`: positive on the side the normal points to.
    float GetDistanceToPoint(const glm::vec3& point) const { return glm::dot(normal, point) + distance; }
    glm::vec3 ClosestPointOnPlane(const glm::vec3& point) const {
        return point - normal * GetDistanceToPoint(point);
    }

    // True when the ray meets the plane ahead of its origin; `enter` is the distance along
    // the ray. A ray parallel to the plane gives false with enter 0; a plane behind the
    // origin gives false with the (negative) distance to it.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
