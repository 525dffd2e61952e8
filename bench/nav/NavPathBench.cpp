// A path query across the section (about 40 units along the band of land, with its
// straight-path corners), as the runners' logic and the enemies ask for them.
#include <chrono>
#include <random>

#include <benchmark/benchmark.h>

#include "engine/nav/NavMesh.h"
#include "nav/NavSectionScene.h"

namespace {

void BM_NavPathAcrossSection(benchmark::State& state) {
    nav_bench::Section section;
    section.surface->BuildNavMesh();
    auto& nav = section.engine.Get<engine::NavMesh>();
    const uint32_t walkable = engine::NavMesh::AreaToMask(engine::NavMesh::GetAreaFromName("Walkable"));

    // Ends 40 units apart along the band, spread across its width.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(-4.0f, 4.0f), start(3.0f, 7.0f);
    std::vector<std::pair<glm::vec3, glm::vec3>> queries(256);
    for (auto& [from, to] : queries) {
        float z0 = start(random), z1 = z0 + 40.0f;
        from = {nav_bench::BandCenter(z0) + across(random), 1.5f, z0};
        to = {nav_bench::BandCenter(z1) + across(random), 1.5f, z1};
    }
    engine::NavPath path;
    std::vector<double> seconds;
    seconds.reserve(1 << 20);
    size_t k = 0, complete = 0, corners = 0;
    for (auto _ : state) {
        const auto& [from, to] = queries[k++ & 255];
        auto t0 = std::chrono::steady_clock::now();
        nav.CalculatePath(from, to, walkable, path);
        auto t1 = std::chrono::steady_clock::now();
        complete += path.status == engine::NavPathStatus::Complete;
        corners += path.corners.size();
        if (seconds.size() < seconds.capacity())
            seconds.push_back(std::chrono::duration<double>(t1 - t0).count());
    }
    if (complete != k) state.SkipWithError("a query across the section was not complete");
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(k);
    state.counters["median_us"] = nav_bench::QuantileUs(seconds, 0.5);
    state.counters["p99_us"] = nav_bench::QuantileUs(seconds, 0.99);
}
BENCHMARK(BM_NavPathAcrossSection);

}  // namespace
