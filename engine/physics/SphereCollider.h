#pragma once
// A sphere collider; the radius is scaled by the largest of the object's scale axes.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;  // > 0

    template <class R>
    static void Reflect(R& r) {
        Collider::Reflect(r);
        r.Field("radius", &SphereCollider::radius);
    }

protected:
    ShapeParams CurrentParams() const override;
    btCollisionShape* CreateShape(const glm::vec3& scale) override;
    void AppendLocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& vertices,
                              std::vector<int>& indices) const override;
    Bounds LocalBounds(const glm::vec3& scale) const override;

private:
    float ScaledRadius(const glm::vec3& scale) const;
    float builtRadius_ = 0.5f;
};

}  // namespace engine
