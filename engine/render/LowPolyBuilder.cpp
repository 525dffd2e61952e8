/*
 * Collects coloured triangles from simple solids and copies them into a mesh. The solids pass
 * through Face, which applies the current transform and derives the outward direction, then
 * through Triangle, which fixes the winding; Disc goes to Triangle directly. Positions and colours
 * grow in step, three entries per triangle, and Build depends on that.
 */
#include "engine/render/LowPolyBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mesh.h"

namespace engine {

// Points are stored as given, without the transform. If the normal points against outward, two
// corners swap along with their colours, so each colour stays with its point.
void LowPolyBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Color32 ca, Color32 cb, Color32 cc,
                              const glm::vec3& outward) {
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) {
        std::swap(b, c);
        std::swap(cb, cc);
    }
    positions_.insert(positions_.end(), {a, b, c});
    colors_.insert(colors_.end(), {ca, cb, cc});
}

// A face of a convex solid: outward is away from the solid's centre (after transforming).
void LowPolyBuilder::Face(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, Color32 color,
                          const glm::vec3& solidCenter) {
    // Winding is judged after the transform, so a mirroring transform still gives outward faces.
    // The centre must be passed untransformed, as the corners are.
    glm::vec3 ta = Apply(a), tb = Apply(b), tc = Apply(c);
    Triangle(ta, tb, tc, color, color, color, (ta + tb + tc) / 3.0f - Apply(solidCenter));
}

void LowPolyBuilder::Box(const glm::vec3& center, const glm::vec3& size, Color32 color,
                         const glm::quat& rotation) {
    glm::vec3 h = size * 0.5f;
    glm::vec3 corner[8];
    // Bits 0, 1 and 2 of the index choose the +x, +y and +z side, so corner 5 is +x, −y, +z. The
    // face table relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corner[i] = center + rotation * local;
    }
    // Each face as corner indices around it.
    static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                    {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        Face(corner[f[0]], corner[f[1]], corner[f[2]], color, center);
        Face(corner[f[0]], corner[f[2]], corner[f[3]], color, center);
    }
}

// Each side adds a wedge of both caps and a wall quad split in two. A radius of 0 drops that cap
// and the wall triangle that would have no area, so a cone gets two triangles per side instead of
// four.
void LowPolyBuilder::Frustum(const glm::vec3& base, float bottomRadius, float topRadius, float height,
                             int sides, Color32 color) {
    sides = std::max(3, sides);
    glm::vec3 middle = base + glm::vec3(0, height * 0.5f, 0);
    glm::vec3 top = base + glm::vec3(0, height, 0);
    auto ring = [&](float radius, float y, int i) {
        float a = 2.0f * 3.14159265f * float(i) / float(sides);
        return base + glm::vec3(std::cos(a) * radius, y, std::sin(a) * radius);
    };
    for (int i = 0; i < sides; ++i) {
        glm::vec3 b0 = ring(bottomRadius, 0, i), b1 = ring(bottomRadius, 0, i + 1);
        glm::vec3 t0 = ring(topRadius, height, i), t1 = ring(topRadius, height, i + 1);
        if (bottomRadius > 0) Face(base, b0, b1, color, middle);
        if (topRadius > 0) Face(top, t0, t1, color, middle);
        if (bottomRadius > 0) Face(b0, b1, t1, color, middle);
        if (topRadius > 0) Face(b0, t1, t0, color, middle);
    }
}

// Ring 0 is the top pole and the last ring the bottom one. Two corners of a quad coincide at a
// pole, so one of its triangles is skipped there: 12 sides and 6 rings give 120 triangles, not
// 144.
void LowPolyBuilder::Sphere(const glm::vec3& center, float radius, int sides, int rings, Color32 color) {
    sides = std::max(3, sides);
    rings = std::max(2, rings);
    auto at = [&](int ring, int side) {
        float polar = 3.14159265f * float(ring) / float(rings);
        float azimuth = 2.0f * 3.14159265f * float(side) / float(sides);
        return center + radius * glm::vec3(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                           std::sin(polar) * std::sin(azimuth));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            glm::vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            if (r > 0) Face(a, b, c, color, center);
            if (r < rings - 1) Face(a, c, d, color, center);
        }
}

void LowPolyBuilder::Disc(const glm::vec3& center, float radius, int sides, Color32 centerColor,
                          Color32 rimColor) {
    sides = std::max(3, sides);
    // The w of 0 keeps the transform's translation out of the direction.
    glm::vec3 up = glm::vec3(transform_ * glm::vec4(0, 1, 0, 0));
    for (int i = 0; i < sides; ++i) {
        float a0 = 2.0f * 3.14159265f * float(i) / float(sides);
        float a1 = 2.0f * 3.14159265f * float(i + 1) / float(sides);
        glm::vec3 p0 = center + radius * glm::vec3(std::cos(a0), 0, std::sin(a0));
        glm::vec3 p1 = center + radius * glm::vec3(std::cos(a1), 0, std::sin(a1));
        Triangle(Apply(center), Apply(p0), Apply(p1), centerColor, rimColor, rimColor, up);
    }
}

// Copies the lists without clearing them, so shapes added later join the earlier ones in the next
// mesh. No vertex is shared, hence the indices simply count up; they must be filled before the
// normals are calculated from them.
std::shared_ptr<Mesh> LowPolyBuilder::Build() const {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = positions_;
    mesh->colors32 = colors_;
    mesh->triangles.resize(positions_.size());
    for (size_t i = 0; i < positions_.size(); ++i) mesh->triangles[i] = uint32_t(i);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine
