/*
 * Builds a Bullet capsule along one local axis. CreateShape records the fields first, then Scaled
 * turns that record into a radius and a half cylinder length, which the shape, the triangles and
 * the bounds share. A field edit therefore reaches none of them before the next CreateShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/PrimitiveTriangles.h"

namespace engine {

ENGINE_REGISTER_TYPE(CapsuleCollider);

Collider::ShapeParams CapsuleCollider::CurrentParams() const {
    return {{radius, height, static_cast<float>(direction)}};
}

CapsuleCollider::Dimensions CapsuleCollider::Scaled(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    // CreateShape records a direction before it rejects it, so the index is clamped here.
    int axis = std::clamp(builtDirection_, 0, 2);
    // Radius 0.5, height 2, direction 1 and scale (1, 2, 3) give r = 0.5 * 3 = 1.5 and h = 4, so
    // the half cylinder is 2 - 1.5 = 0.5.
    float r = builtRadius_ * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float h = builtHeight_ * s[axis];
    return {r, std::max(0.0f, 0.5f * h - r)};
}

btCollisionShape* CapsuleCollider::CreateShape(const glm::vec3& scale) {
    builtRadius_ = radius;
    builtHeight_ = height;
    builtDirection_ = direction;
    if (direction < 0 || direction > 2) {
        Log::Error(Describe() + ": direction must be 0 (x), 1 (y) or 2 (z), not " +
                   std::to_string(direction) + "; the collider has no shape");
        return nullptr;
    }
    Dimensions d = Scaled(scale);
    // The height is tested by itself because std::max(0, NaN) in Scaled yields 0 and would hide a
    // NaN height.
    if (!std::isfinite(d.radius) || d.radius <= 0 || !std::isfinite(height) ||
        !std::isfinite(d.halfCylinder)) {
        Log::Error(Describe() + ": radius and height times scale must be positive and finite (radius " +
                   std::to_string(radius) + ", height " + std::to_string(height) +
                   "); the collider has no shape");
        return nullptr;
    }
    float cylinder = 2 * d.halfCylinder;
    if (direction == 0) return new btCapsuleShapeX(d.radius, cylinder);
    if (direction == 2) return new btCapsuleShapeZ(d.radius, cylinder);
    return new btCapsuleShape(d.radius, cylinder);
}

void CapsuleCollider::AppendLocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& vertices,
                                           std::vector<int>& indices) const {
    Dimensions d = Scaled(scale);
    AppendCapsuleTriangles(d.radius, d.halfCylinder, builtDirection_, vertices, indices);
}

Bounds CapsuleCollider::LocalBounds(const glm::vec3& scale) const {
    Dimensions d = Scaled(scale);
    glm::vec3 half(d.radius);
    half[std::clamp(builtDirection_, 0, 2)] += d.halfCylinder;
    return {glm::vec3(0.0f), half};
}

}  // namespace engine
