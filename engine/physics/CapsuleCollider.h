#pragma once
// A capsule collider: `height` is the full length including both caps (at least 2 ×
// radius; shorter is treated as a sphere), along local axis `direction` (0 x, 1 y, 2 z).
// The axis scales the height; the larger of the other two scales the radius.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;  // > 0
    float height = 2.0f;
    int direction = 1;

    template <class R>
    static void Reflect(R& r) {
        Collider::Reflect(r);
        r.Field("radius", &CapsuleCollider::radius);
        r.Field("height", &CapsuleCollider::height);
        r.Field("direction", &CapsuleCollider::direction);
    }

protected:
    ShapeParams CurrentParams() const override;
    btCollisionShape* CreateShape(const glm::vec3& scale) override;
    void AppendLocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& vertices,
                              std::vector<int>& indices) const override;
    Bounds LocalBounds(const glm::vec3& scale) const override;

private:
    struct Dimensions {
        float radius;
        float halfCylinder;
    };
    Dimensions Scaled(const glm::vec3& scale) const;
    float builtRadius_ = 0.5f;
    float builtHeight_ = 2.0f;
    int builtDirection_ = 1;
};

}  // namespace engine
