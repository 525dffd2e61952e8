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
#include "engine/core/Mesh.h"
#include "engine/core/MeshPlaneBuilder.h"
#include "engine/physics/MeshCollider.h"

namespace physics_bench {

constexpr int kCells = 50;
constexpr float kTileSize = 10.0f;

inline float Relief(float x, float z) { return 0.8f + 0.5f * std::sin(0.9f * x) * std::cos(0.7f * z); }

// A tile's mesh from the plane builder, raised to the relief; `grid` keeps its grid description.
inline std::shared_ptr<engine::Mesh> MakeTileMesh(glm::vec2 origin, bool grid = true) {
    auto mesh = engine::MeshPlaneBuilder::CreatePlane(kCells, kCells, kTileSize, kTileSize);
    for (glm::vec3& v : mesh->vertices) v.y = Relief(origin.x + v.x, origin.y + v.z);
    if (!grid) mesh->grid = {};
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
