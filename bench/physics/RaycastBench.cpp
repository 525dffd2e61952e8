// A downward ray cast against 8 ground tiles, as ground detection casts one per runner
// per frame (from 20 above, 30 long, on "Pathfinding").
#include <algorithm>
#include <chrono>
#include <random>

#include <benchmark/benchmark.h>

#include "engine/physics/PhysicsWorld.h"
#include "physics/TileScene.h"

namespace {

using namespace physics_bench;

void BM_DownwardRayEightTiles(benchmark::State& state) {
    engine::Engine engine;
    auto& physics = engine.Get<engine::PhysicsWorld>();
    MakeTiles(engine, 4, 2);
    const uint32_t mask = engine::Layers::GetMask({"Pathfinding"});
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(0.0f, 4 * kTileSize), z(0.0f, 2 * kTileSize);
    std::vector<glm::vec3> origins(4096);
    // Relief keeps the ground between 0.3 and 1.3 high, so a 30-unit ray from y 20, ending at -10,
    // crosses it anywhere within the 40 × 20 units of tiles.
    for (glm::vec3& o : origins) o = glm::vec3(x(random), 20.0f, z(random));
    std::vector<double> seconds;
    seconds.reserve(1 << 20);
    size_t k = 0, hits = 0;
    engine::RaycastHit hit;
    for (auto _ : state) {
        // The mask wraps the index because 4096 is a power of two: cast 4096 reuses origin 0. k
        // itself keeps counting casts for the hit check after the loop.
        const glm::vec3& origin = origins[k++ & 4095];
        auto start = std::chrono::steady_clock::now();
        bool found = physics.Raycast(origin, glm::vec3(0, -1, 0), 30.0f, mask, hit);
        auto end = std::chrono::steady_clock::now();
        hits += found;
        benchmark::DoNotOptimize(hit);
        // Sampling stops at the reserved capacity, at least 1,048,576, so push_back never
        // reallocates between casts; later casts still count towards hits and the benchmark's own
        // time, but not the percentiles.
        if (seconds.size() < seconds.capacity())
            seconds.push_back(std::chrono::duration<double>(end - start).count());
    }
    if (hits != k) state.SkipWithError("a downward ray over the tiles missed");
    ReportPercentiles(state, seconds);
}
BENCHMARK(BM_DownwardRayEightTiles);

}  // namespace
