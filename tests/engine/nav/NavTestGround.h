#pragma once
// Ground for navigation tests, shaped like the game's: 10×10 unit tiles of 51×51 vertices,
// land raised to 1.5 with a steep bank, water at 0, under a section whose bounds
// start just above the water.
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSource.h"

namespace navtest {

constexpr float kTile = 10.0f;
constexpr int kCells = 50;
constexpr float kLand = 1.5f;

// True where the ground is land.
using LandMap = std::function<bool(float x, float z)>;

// The grid of the tile whose lower corner is (tileX, tileZ) × 10, in world space, with
// land where `land` says (heights fall to water between neighbouring vertices).
inline void TileGrid(int tileX, int tileZ, const LandMap& land, std::vector<glm::vec3>& vertices,
                     std::vector<int>& indices) {
    const float step = kTile / kCells;
    const glm::vec2 origin(tileX * kTile, tileZ * kTile);
    for (int i = 0; i <= kCells; ++i)
        for (int j = 0; j <= kCells; ++j) {
            float x = origin.x + j * step, z = origin.y + i * step;
            vertices.emplace_back(x, land(x, z) ? kLand : 0.0f, z);
        }
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            int v = i * (kCells + 1) + j;
            indices.insert(indices.end(), {v, v + kCells + 1, v + 1, v + 1, v + kCells + 1, v + kCells + 2});
        }
}

inline engine::NavSource GroundTile(int tileX, int tileZ, uint64_t version, const LandMap& land) {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    TileGrid(tileX, tileZ, land, vertices, indices);
    engine::NavSource source;
    std::string error;
    uint64_t id = static_cast<uint64_t>(tileZ) * 1000 + tileX + 1;
    EXPECT_TRUE(engine::NavSource::Make(id, version, engine::NavAreas::kWalkable, std::move(vertices),
                                        std::move(indices), source, error))
        << error;
    return source;
}

inline std::vector<engine::NavSource> Ground(int tilesX, int tilesZ, const LandMap& land) {
    std::vector<engine::NavSource> sources;
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x) sources.push_back(GroundTile(x, z, 1, land));
    return sources;
}

// Navigation tiles of 10 units (50 cells of 0.2), matching the ground tiles.
inline engine::NavBuildSettings Section(int tilesX, int tilesZ, float bottom = 0.05f) {
    engine::NavBuildSettings s;
    s.agentRadius = 0.4f;
    s.agentHeight = 2.0f;
    s.agentClimb = 0.4f;
    s.cellSize = 0.2f;
    s.cellHeight = 0.1f;
    s.tileSize = 50;
    s.bounds = engine::Bounds::FromMinMax({0, bottom, 0}, {tilesX * kTile, 6.0f, tilesZ * kTile});
    return s;
}

inline bool WaitForWorker(const engine::NavMeshData& data) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!data.IsUpdateReady()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace navtest
