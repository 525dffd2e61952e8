#pragma once
// A ground of ground tiles for the physics benchmarks: 50 × 50 cells of 0.2 units (tiles
// 10 units wide), uneven heights, each tile with its MeshCollider on "Pathfinding".
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"

namespace physics_bench {

constexpr int kCells = 50;
constexpr float kTileSize = 10.0f;

inline float Relief(float x, float z) { return 0.8f + 0.5f * std::sin(0.9f * x) * std::cos(0.7f * z); }

// (n+1)² vertices, vertex i·(n+1)+j at (j·s, y, i·s), quads split into (v, v+n+1, v+1)
// and (v+1, v+n+1, v+n+2); `grid` says whether the mesh carries its grid description.
inline std::shared_ptr<engine::Mesh> MakeTileMesh(glm::vec2 origin, bool grid = true) {
    auto mesh = std::make_shared<engine::Mesh>();
    const int w = kCells + 1;
    const float s = kTileSize / kCells;
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < w; ++j) mesh->vertices.emplace_back(j * s, Relief(origin.x + j * s, origin.y + i * s), i * s);
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            uint32_t v = i * w + j;
            mesh->triangles.insert(mesh->triangles.end(), {v, v + w, v + 1, v + 1, v + w, v + w + 1});
        }
    if (grid) mesh->grid = {kCells, s};
    mesh->RecalculateBounds();
    return mesh;
}

// `columns` × `rows` tiles from the origin.
inline std::vector<engine::MeshCollider*> MakeTiles(engine::Engine& engine, int columns, int rows) {
    std::vector<engine::MeshCollider*> tiles;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            glm::vec2 origin(c * kTileSize, r * kTileSize);
            engine::GameObject* go = engine.CreateGameObject("Tile");
            go->layer = engine::Layers::NameToLayer("Pathfinding");
            go->transform()->SetPosition({origin.x, 0, origin.y});
            auto* collider = go->AddComponent<engine::MeshCollider>();
            collider->SetMesh(MakeTileMesh(origin));
            tiles.push_back(collider);
        }
    return tiles;
}

// Median and 99th percentile of per-call timings, in microseconds.
inline void ReportPercentiles(benchmark::State& state, std::vector<double>& seconds) {
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_us"] = seconds[seconds.size() / 2] * 1e6;
    state.counters["p99_us"] = seconds[std::min(seconds.size() - 1, seconds.size() * 99 / 100)] * 1e6;
}

}  // namespace physics_bench
