/*
 * Builds a Bullet sphere from the radius and the object's scale, and derives bounds and triangles
 * from the radius last given to CreateShape.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/PrimitiveTriangles.h"

namespace engine {

ENGINE_REGISTER_TYPE(SphereCollider);

Collider::ShapeParams SphereCollider::CurrentParams() const { return {{radius}}; }

// Reads builtRadius_, so an edited radius counts only after CreateShape runs again. With 0.5 and
// scale (1, -3, 2) the result is 1.5.
float SphereCollider::ScaledRadius(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    return builtRadius_ * std::max({s.x, s.y, s.z});
}

btCollisionShape* SphereCollider::CreateShape(const glm::vec3& scale) {
    // Stored first because ScaledRadius reads it.
    builtRadius_ = radius;
    float r = ScaledRadius(scale);
    // NaN fails the comparison with 0, so it needs the isfinite test.
    if (!std::isfinite(r) || r <= 0) {
        Log::Error(Describe() + ": radius times scale must be positive and finite (radius " +
                   std::to_string(radius) + "); the collider has no shape");
        return nullptr;
    }
    return new btSphereShape(r);
}

void SphereCollider::AppendLocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& vertices,
                                          std::vector<int>& indices) const {
    AppendCapsuleTriangles(ScaledRadius(scale), 0.0f, 1, vertices, indices);
}

Bounds SphereCollider::LocalBounds(const glm::vec3& scale) const {
    return {glm::vec3(0.0f), glm::vec3(ScaledRadius(scale))};
}

}  // namespace engine
