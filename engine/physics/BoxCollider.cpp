/*
 * Turns an edge length and the object's scale into a Bullet box, with triangles and bounds derived
 * from the size CreateShape recorded, so they match the built shape even after the field is
 * edited.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/PrimitiveTriangles.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine {

ENGINE_REGISTER_TYPE(BoxCollider);

using physics_detail::IsFinite;
using physics_detail::ToBt;

Collider::ShapeParams BoxCollider::CurrentParams() const { return {{size.x, size.y, size.z}}; }

btCollisionShape* BoxCollider::CreateShape(const glm::vec3& scale) {
    builtSize_ = size;
    glm::vec3 half = HalfExtents(scale);
    // NaN <= 0 is false, so only the finite test catches NaN; a negative scale passes because
    // HalfExtents takes its absolute value.
    if (!IsFinite(half) || half.x <= 0 || half.y <= 0 || half.z <= 0) {
        Log::Error(Describe() + ": size times scale must be positive and finite on every axis (size " +
                   std::to_string(size.x) + ", " + std::to_string(size.y) + ", " + std::to_string(size.z) +
                   "); the collider has no shape");
        return nullptr;
    }
    auto* shape = new btBoxShape(ToBt(half));
    // The margin sits inside the box; thin boxes need a thinner one to keep their faces.
    float smallest = std::min({half.x, half.y, half.z});
    // With a margin of 0.04, a smallest half extent of 0.05 is under 0.08 and the margin becomes
    // 0.025.
    if (smallest < 2 * shape->getMargin()) shape->setMargin(smallest * 0.5f);
    return shape;
}

void BoxCollider::AppendLocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& vertices,
                                       std::vector<int>& indices) const {
    AppendBoxTriangles(HalfExtents(scale), vertices, indices);
}

Bounds BoxCollider::LocalBounds(const glm::vec3& scale) const {
    return {glm::vec3(0.0f), HalfExtents(scale)};
}

}  // namespace engine
