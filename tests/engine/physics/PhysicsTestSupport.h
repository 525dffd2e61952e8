#pragma once
// Helpers for the physics tests: an engine per test, grid meshes built the way the
// ground's plane builder lays them out, and the height of a mesh's own triangles.
#include <functional>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshPlaneBuilder.h"

namespace physics_test {

// An inactive object at `position`: add and set up components, then activate it, so that
// they are enabled with their fields already set.
inline engine::GameObject* MakeInactive(engine::Engine& engine, const char* name, glm::vec3 position,
                                        engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine.CreateGameObject(name, parent);
    go->SetActive(false);
    go->transform()->SetPosition(position);
    return go;
}

// A ground tile's mesh as the plane builder makes it (n × n cells of size s from the
// origin), raised to height(i, j) at vertex i·(n+1)+j; without `grid` it does not describe
// itself as a grid.
inline std::shared_ptr<engine::Mesh> MakeGridMesh(int n, float s,
                                                  const std::function<float(int, int)>& height,
                                                  bool grid = true) {
    auto mesh = engine::MeshPlaneBuilder::CreatePlane(n, n, n * s, n * s);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) mesh->vertices[i * (n + 1) + j].y = height(i, j);
    if (!grid) mesh->grid = {};
    mesh->RecalculateBounds();
    return mesh;
}

struct SurfacePoint {
    float height;
    glm::vec3 normal;  // upward
};

// Height of the mesh's triangles straight above or below (x, z), found from the triangle
// list alone, by barycentric interpolation. Empty if no triangle covers the point.
inline std::optional<SurfacePoint> MeshSurfaceAt(const engine::Mesh& mesh, float x, float z) {
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        glm::vec3 a = mesh.vertices[mesh.triangles[t]], b = mesh.vertices[mesh.triangles[t + 1]],
                  c = mesh.vertices[mesh.triangles[t + 2]];
        float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::fabs(det) < 1e-12f) continue;
        float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / det;
        float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / det;
        float w = 1 - u - v;
        const float eps = -1e-5f;
        if (u < eps || v < eps || w < eps) continue;
        glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        if (n.y < 0) n = -n;
        return SurfacePoint{u * a.y + v * b.y + w * c.y, n};
    }
    return std::nullopt;
}

}  // namespace physics_test
