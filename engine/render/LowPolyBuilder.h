#pragma once
// Builds flat-shaded low-poly meshes from simple solids (boxes, cylinders and cones,
// spheres, discs), each with its own vertex colour. Every triangle gets its own three
// vertices, so faces stay crisp under light. Triangles face outward: cross(b − a, c − a)
// points out of the solid, which is the winding the renderer treats as front.
// Positions in the mesh's local units; Transform applies to everything added after it.
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"

namespace engine {

class Mesh;

class LowPolyBuilder {
public:
    void SetTransform(const glm::mat4& transform) { transform_ = transform; }
    void ResetTransform() { transform_ = glm::mat4(1.0f); }

    // A box centred at `center` with edge lengths `size`, turned by `rotation`.
    void Box(const glm::vec3& center, const glm::vec3& size, Color32 color,
             const glm::quat& rotation = {1, 0, 0, 0});
    // A solid along +y from `base`: a cylinder, a cone (topRadius 0) or anything between.
    void Frustum(const glm::vec3& base, float bottomRadius, float topRadius, float height, int sides,
                 Color32 color);
    // A sphere cut into `rings` latitude bands of `sides` faces.
    void Sphere(const glm::vec3& center, float radius, int sides, int rings, Color32 color);
    // A flat disc facing up, coloured from `centerColor` at the middle to `rimColor` at the
    // edge (a soft falloff when the alphas differ).
    void Disc(const glm::vec3& center, float radius, int sides, Color32 centerColor, Color32 rimColor);
    // One triangle, turned to face `outward` (a direction in the same space as the points).
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Color32 ca, Color32 cb, Color32 cc,
                  const glm::vec3& outward);

    int vertexCount() const { return int(positions_.size()); }
    // The mesh, with normals and bounds; the builder can go on to build another.
    std::shared_ptr<Mesh> Build() const;

private:
    glm::vec3 Apply(const glm::vec3& p) const { return glm::vec3(transform_ * glm::vec4(p, 1.0f)); }
    void Face(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, Color32 color,
              const glm::vec3& solidCenter);

    glm::mat4 transform_{1.0f};
    std::vector<glm::vec3> positions_;
    std::vector<Color32> colors_;
};

}  // namespace engine
