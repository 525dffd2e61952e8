#pragma once
// A box collider: `size` is the full edge length on each local axis (before the object's scale).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    glm::vec3 size{1.0f};  // each > 0

    template <class R>
    static void Reflect(R& r) {
        Collider::Reflect(r);
        r.Field("size", &BoxCollider::size);
    }

protected:
    ShapeParams CurrentParams() const override;
    btCollisionShape* CreateShape(const glm::vec3& scale) override;
    void AppendLocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& vertices,
                              std::vector<int>& indices) const override;
    Bounds LocalBounds(const glm::vec3& scale) const override;

private:
    glm::vec3 HalfExtents(const glm::vec3& scale) const { return builtSize_ * glm::abs(scale) * 0.5f; }
    glm::vec3 builtSize_{1.0f};
};

}  // namespace engine
