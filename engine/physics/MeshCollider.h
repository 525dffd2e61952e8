#pragma once
// A collider made of a mesh's triangles. The collider keeps its own copy of the geometry:
// edit the mesh, then call SetMesh again to refresh it. A mesh with a grid description
// (Mesh::grid, set by plane builders) becomes a heightfield whose refresh only copies the
// heights; any other mesh becomes a triangle tree, refitted when only positions changed.
// On a Rigidbody it moves with the body but takes no part in the body's contacts.
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

class MeshCollider final : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    template <class R>
    static void Reflect(R& r) {
        Collider::Reflect(r);
    }

    // Takes (or refreshes from) `mesh`; nullptr removes the shape. A mesh with no
    // triangles or non-finite positions is logged and leaves the collider as it was.
    void SetMesh(std::shared_ptr<Mesh> mesh);
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    // True while the shape is a heightfield over a grid mesh.
    bool IsHeightfield() const;
    // Shapes made for this collider so far; a refresh in place makes none.
    int ShapesBuilt() const { return shapesBuilt_; }

protected:
    ShapeParams CurrentParams() const override { return {}; }
    btCollisionShape* CreateShape(const glm::vec3& scale) override;
    void AppendLocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& vertices,
                              std::vector<int>& indices) const override;
    Bounds LocalBounds(const glm::vec3& scale) const override;
    glm::vec3 ShapeOrigin(const glm::vec3& scale) const override;
    bool IsConvex() const override { return false; }

private:
    struct Data;
    enum class Refresh { Done, Rebuild, Invalid };
    Refresh RefreshInPlace();

    std::shared_ptr<Mesh> mesh_;
    std::unique_ptr<Data> data_;
    int shapesBuilt_ = 0;
};

}  // namespace engine
