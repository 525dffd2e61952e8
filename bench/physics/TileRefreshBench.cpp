// Refreshing one ground tile's collider after a dab changed its heights: the heightfield
// path (heights copied in place) against a triangle-tree refit of the same tile, measured
// in the same run. The reported time is the heightfield refresh.
#include <chrono>

#include <benchmark/benchmark.h>

#include "engine/physics/PhysicsWorld.h"
#include "physics/TileScene.h"

namespace {

using namespace physics_bench;
using Clock = std::chrono::steady_clock;

// Raises or lowers a dab of 7 × 7 vertices around the tile's centre, inside the range the
// heightfield was made with.
void Dab(engine::Mesh& mesh, float delta) {
    const int w = kCells + 1;
    for (int i = 22; i < 29; ++i)
        for (int j = 22; j < 29; ++j) mesh.vertices[i * w + j].y += delta;
}

void BM_TileColliderRefresh(benchmark::State& state) {
    engine::Engine engine;
    engine.Get<engine::PhysicsWorld>();
    auto heightMesh = MakeTileMesh({0, 0}, true);
    auto treeMesh = MakeTileMesh({0, 0}, false);
    auto* heightfield = engine.CreateGameObject("Tile")->AddComponent<engine::MeshCollider>();
    auto* tree = engine.CreateGameObject("TreeTile")->AddComponent<engine::MeshCollider>();
    heightfield->SetMesh(heightMesh);
    tree->SetMesh(treeMesh);
    if (!heightfield->IsHeightfield() || tree->IsHeightfield()) {
        state.SkipWithError("tile colliders did not take the expected paths");
        return;
    }
    double heightSeconds = 0, treeSeconds = 0;
    int64_t n = 0;
    for (auto _ : state) {
        float delta = (n & 1) ? -0.05f : 0.05f;
        Dab(*heightMesh, delta);
        auto a = Clock::now();
        heightfield->SetMesh(heightMesh);
        auto b = Clock::now();
        Dab(*treeMesh, delta);
        auto c = Clock::now();
        tree->SetMesh(treeMesh);
        auto d = Clock::now();
        double h = std::chrono::duration<double>(b - a).count();
        heightSeconds += h;
        treeSeconds += std::chrono::duration<double>(d - c).count();
        state.SetIterationTime(h);
        ++n;
    }
    if (!heightfield->IsHeightfield()) state.SkipWithError("the heightfield was rebuilt as something else");
    state.counters["heightfield_us"] = heightSeconds / n * 1e6;
    state.counters["tree_refit_us"] = treeSeconds / n * 1e6;
    state.counters["refit_over_heightfield"] = treeSeconds / heightSeconds;
}
BENCHMARK(BM_TileColliderRefresh)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
