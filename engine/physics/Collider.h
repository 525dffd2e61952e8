#pragma once
// Base of the collider components: a shape placed on its object (offset by `center`, in the
// object's local units, scaled by the object's world scale), solid or a trigger volume.
// A collider without a Rigidbody on its object or an ancestor is static. Its layer is its
// object's layer. Shape fields edited after the collider is enabled take effect at the next
// physics step. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // shape offset in the object's local space

    template <class R>
    static void Reflect(R& r) {
        r.Field("isTrigger", &Collider::isTrigger);
        r.Field("center", &Collider::center);
    }

    int layer() const;
    // The Rigidbody this collider moves with (on its object or the nearest ancestor), or nullptr.
    Rigidbody* attachedRigidbody() const { return attachedRigidbody_; }
    // False while the shape cannot be built from the fields (the reason was logged).
    bool HasShape() const { return shape_ != nullptr; }

    // The collider's surface in world space, appended as a triangle list (indices refer to
    // `vertices`, offset by what was already there). Uses the shape as last built and the
    // object's current world placement.
    void AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const;
    // Changes whenever the shape, the mesh data or the world placement changed.
    uint64_t GeometryVersion() const;
    // World-space box around the shape (empty at the object's position while there is no shape).
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // What a collider type implements. `scale` is the object's world scale (signed).
    struct ShapeParams {
        float values[8] = {};
    };
    // The fields the shape depends on besides center, scale and isTrigger.
    virtual ShapeParams CurrentParams() const = 0;
    // Builds the shape for the current fields, or logs why it cannot and returns nullptr.
    virtual btCollisionShape* CreateShape(const glm::vec3& scale) = 0;
    // The surface relative to the shape origin (scaled), as a triangle list whose indices
    // count from the first vertex appended.
    virtual void AppendLocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& vertices,
                                      std::vector<int>& indices) const = 0;
    // Box around the built shape, relative to the shape origin (scaled).
    virtual Bounds LocalBounds(const glm::vec3& scale) const = 0;
    // Where the shape origin sits relative to the scaled `center` (a heightfield is
    // centred on its box, not on its first vertex).
    virtual glm::vec3 ShapeOrigin(const glm::vec3& scale) const { return glm::vec3(0.0f); }
    // Convex shapes join their body's compound shape; others follow the body on their own.
    virtual bool IsConvex() const { return true; }

    // Rebuilds the shape now (after a field or mesh change) and tells the world.
    void RebuildShape();
    // The shape's data changed in place (same shape object): bump the version, refresh bounds.
    void ShapeDataChanged();
    // Leaves the world and deletes the shape; for destructors of types whose data the shape reads.
    void ReleaseShape();
    PhysicsWorld* World() const { return world_; }
    btCollisionShape* Shape() const { return shape_; }
    std::string Describe() const;  // "BoxCollider 'Gate'" for log lines

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    bool ParamsChanged(const glm::vec3& scale) const;
    void DestroyShape();
    // Shape origin relative to the object's position, in its rotated frame (world units).
    glm::vec3 ShapeOffset() const { return builtScale_ * builtCenter_ + ShapeOrigin(builtScale_); }

    PhysicsWorld* world_ = nullptr;
    Rigidbody* attachedRigidbody_ = nullptr;
    btCollisionShape* shape_ = nullptr;    // owned
    btCollisionObject* object_ = nullptr;  // owned; null while part of a body's compound
    int childIndex_ = -1;                  // index in the body's compound, or -1
    ShapeParams builtParams_;
    glm::vec3 builtCenter_{0.0f};
    glm::vec3 builtScale_{1.0f};
    bool builtTrigger_ = false;
    bool builtConvex_ = true;
    uint32_t syncedTransformVersion_ = 0;
    uint32_t shapeVersion_ = 1;
    bool reportedBadPlacement_ = false;
};

}  // namespace engine
