#pragma once
// A section for the navigation benchmarks: 3 × 5 ground tiles (30 × 50 units) of 51 × 51
// vertices, a winding band of land (about 1.2 to 1.8 high) across the water, each tile a
// MeshCollider on "Pathfinding", under a NavMeshSurface whose bounds start just above the
// water. A stroke cuts a channel across the land at z 19..21, changing 4 ground tiles.
#include <cmath>
#include <memory>
#include <vector>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshPlaneBuilder.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/MeshCollider.h"

namespace nav_bench {

constexpr int kColumns = 3;
constexpr int kRows = 5;
constexpr float kTileSize = 10.0f;

inline float BandCenter(float z) { return 15.0f + 4.0f * std::sin(z / 7.0f); }
inline bool IsLand(float x, float z) { return std::abs(x - BandCenter(z)) < 6.0f; }
// The band runs through x 10..22 here: columns 1 and 2, rows 1 and 2.
inline bool InChannel(float x, float z) { return x >= 10.0f && z > 19.0f && z < 21.0f; }
inline float LandHeight(float x, float z, bool channel) {
    if (!IsLand(x, z) || (channel && InChannel(x, z))) return 0.0f;
    return 1.5f + 0.3f * std::sin(0.5f * x) * std::cos(0.4f * z);
}

struct Section {
    engine::Engine engine;
    std::vector<engine::MeshCollider*> tiles;
    engine::NavMeshSurface* surface = nullptr;

    explicit Section(int tileSize = 50) {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                engine::GameObject* go = engine.CreateGameObject("Tile");
                go->layer = engine::Layers::NameToLayer("Pathfinding");
                go->transform()->SetPosition({c * kTileSize, 0, r * kTileSize});
                auto* tile = go->AddComponent<engine::MeshCollider>();
                tile->SetMesh(engine::MeshPlaneBuilder::CreatePlane(50, 50, kTileSize, kTileSize));
                Shape(*tile, false);
                tiles.push_back(tile);
            }
        auto* go = engine.CreateGameObject("Section");
        surface = go->AddComponent<engine::NavMeshSurface>();
        surface->agentRadius = 0.4f;
        surface->tileSize = tileSize;
        surface->center = {15, 3.025f, 25};
        surface->size = {30, 5.95f, 50};
        surface->layerMask = engine::Layers::GetMask({"Pathfinding"});
    }

    // Sets the tile's heights in place and gives the mesh to its collider again, as painting does.
    static void Shape(engine::MeshCollider& tile, bool channel) {
        auto mesh = tile.mesh();
        glm::vec3 origin = tile.transform()->position();
        for (glm::vec3& v : mesh->vertices) v.y = LandHeight(origin.x + v.x, origin.z + v.z, channel);
        mesh->MarkChanged(engine::kMeshPositions);
        tile.SetMesh(mesh);
    }

    // The stroke: cuts (or fills again) the channel in the four tiles it crosses.
    void Stroke(bool channel) {
        for (engine::MeshCollider* tile : tiles) {
            glm::vec3 o = tile->transform()->position();
            if (o.x >= 10.0f && o.z + kTileSize > 19.0f && o.z < 21.0f) Shape(*tile, channel);
        }
    }
};

// The q-quantile (0..1) of per-call timings in seconds, in microseconds.
inline double QuantileUs(std::vector<double> seconds, double q) {
    if (seconds.empty()) return 0;
    auto at = seconds.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(seconds.size() - 1));
    std::nth_element(seconds.begin(), at, seconds.end());
    return *at * 1e6;
}

}  // namespace nav_bench
