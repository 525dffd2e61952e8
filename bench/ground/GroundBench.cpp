// Paintable ground: one default dab (radius 1, band 16, four tiles), the same dab against a
// bare loop over arrays of the same shape, a frame with a 30-unit stroke and its tail work,
// one evaporation pass over a tile, and heap allocations per dab.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "AllocationCount.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"
#include "game/core/PaintableDef.h"
#include "game/ground/DabKernel.h"
#include "game/ground/MeshDataColor.h"
#include "game/ground/Paintable.h"
#include "game/ground/PaintableTiled.h"
#include "game/ground/PaintableTilesSync.h"
#include "game/ground/PaintableVertices.h"
#include "toolkit/foundation/PoolsManager.h"

namespace {

constexpr engine::Color kPaint{0, 0, 0, 1};
constexpr engine::Color kErase{0, 0, 0, 0};
constexpr double kVerticesPerDab = 4 * 2601;

// A tiled ground with the code-default tuning (band 16) and the shipped tile template.
struct GroundBenchScene {
    engine::Engine engine;
    PaintableDef paintableDef;
    CoreDef coreDef;
    PaintableTiled* ground = nullptr;

    GroundBenchScene() {
        coreDef.paintableDef = &paintableDef;
        engine::GameObject* core = engine.CreateGameObject("Core");
        core->AddComponent<CoreDefProvider>()->coreDef = &coreDef;
        engine.CreateGameObject("Pools")->AddComponent<Tessel::Pooling::PoolsManager>();
        engine::GameObject* go = engine.CreateGameObject("Ground", core->transform());
        ground = go->AddComponent<PaintableTiled>();
        ground->tilePrefab = engine.GetAssets().LoadTemplate<Paintable>("ground/tile.json");
        ground->Setup();
    }
    void ApplyTail() { engine.Get<PaintableTilesSync>().ApplyAll(); }
    // Dabs inside tile (0, 0), each reaching it and its three neighbours towards 0, painting
    // and erasing in turn so that every dab changes the land.
    void Dab(int i) {
        const glm::vec3 at(3.0f + (i % 16) * 0.25f, 0, 4.0f + (i % 7) * 0.3f);
        ground->ApplyPaint(at, 1, i % 2 ? kErase : kPaint);
    }
};

// Times default dabs, painting and erasing in turn, and reports the cost per vertex reached.
void TimeDabs(benchmark::State& state) {
    GroundBenchScene scene;
    scene.Dab(0);
    int i = 1;
    for (auto _ : state) scene.Dab(i++);
    scene.ApplyTail();
    state.counters["tiles"] = static_cast<double>(scene.ground->tiles->size());
    state.counters["ns_per_vertex"] =
        benchmark::Counter(kVerticesPerDab * state.iterations() * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DefaultDab(benchmark::State& state) { TimeDabs(state); }
BENCHMARK(BM_DefaultDab)->Unit(benchmark::kMicrosecond);

// The default dab with the row kernel capped at `lanes` lanes (1: the scalar row). The label
// names the kernel that ran: the scalar one on a CPU without AVX2.
void BM_DabRowKernel(benchmark::State& state) {
    const int lanes = static_cast<int>(state.range(0));
    const int previous = PaintableVertices::MaxVectorLanes();
    PaintableVertices::SetMaxVectorLanes(lanes);
    const DabKernel::RowFunction row = DabKernel::Row(lanes);
    state.SetLabel(row == &DabKernel::RowAvx2 ? "avx2" : "scalar");
    TimeDabs(state);
    PaintableVertices::SetMaxVectorLanes(previous);
}
BENCHMARK(BM_DabRowKernel)->Arg(1)->Arg(8)->ArgName("lanes")->Unit(benchmark::kMicrosecond);

// The same dabs, and in the same run a loop that reads and writes once each element of five
// arrays shaped as a tile's working state (colour bytes, height, transition start, offset,
// duration), for four tiles. ratio = dab time / bare-loop time, per vertex.
void BM_DabAgainstBareLoop(benchmark::State& state) {
    GroundBenchScene scene;
    scene.Dab(0);
    struct Arrays {
        std::vector<uint32_t> colors = std::vector<uint32_t>(2601, 0xffffff00u);
        std::vector<float> heights = std::vector<float>(2601, 1.0f), start = heights, offset = heights,
                           duration = heights;
    } tiles[4];
    using Clock = std::chrono::steady_clock;
    Clock::duration dabTime{}, bareTime{};
    int i = 1;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.Dab(i++);
        const auto t1 = Clock::now();
        for (Arrays& a : tiles) {
            for (int k = 0; k < 2601; ++k) {
                a.colors[k] ^= 1u;
                a.heights[k] += 1.0f;
                a.start[k] += 1.0f;
                a.offset[k] -= 1.0f;
                a.duration[k] *= 0.5f;
            }
            benchmark::DoNotOptimize(a.colors.data());
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        dabTime += t1 - t0;
        bareTime += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(state.iterations()) * kVerticesPerDab;
    const double dabNs = std::chrono::duration<double, std::nano>(dabTime).count() / n;
    const double bareNs = std::chrono::duration<double, std::nano>(bareTime).count() / n;
    state.counters["dab_ns_per_vertex"] = dabNs;
    state.counters["bare_ns_per_vertex"] = bareNs;
    state.counters["ratio"] = dabNs / bareNs;
}
BENCHMARK(BM_DabAgainstBareLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One frame of a 30-unit stroke: 30 dabs a unit apart across four columns of tiles, then
// the frame's tail work (mesh data, normals, collider heights) for every changed tile.
// Strokes alternate between painting and erasing the same line.
void BM_StrokeFrame(benchmark::State& state) {
    GroundBenchScene scene;
    auto stroke = [&](const engine::Color& c) {
        for (int d = 0; d < 30; ++d) scene.ground->ApplyPaint({2.0f + d, 0, 5}, 1, c);
    };
    stroke(kPaint);
    scene.ApplyTail();
    int frame = 1;
    int changedTiles = 0;
    for (auto _ : state) {
        stroke(frame++ % 2 ? kErase : kPaint);
        changedTiles = scene.engine.Get<PaintableTilesSync>().PendingCount();
        scene.ApplyTail();
    }
    state.counters["dabs"] = 30;
    state.counters["changed_tiles"] = changedTiles;
}
BENCHMARK(BM_StrokeFrame)->Unit(benchmark::kMillisecond);

// One evaporation pass over a fully painted tile (every vertex drops); with tail = 1 the
// tile's mesh data, normals and collider follow, as they do once a frame while it evaporates.
void BM_EvaporationPass(benchmark::State& state) {
    GroundBenchScene scene;
    scene.paintableDef.paintEvapSpeed = 60;  // one alpha unit a frame at 60 frames a second
    scene.ground->UpdateHeights({0, 0}, MeshDataColor{std::vector<float>(2601, 1.0f)});
    Paintable* tile = scene.ground->FindTile({0, 0});
    tile->ForceEvaporation = true;
    scene.engine.Tick();  // a frame duration for the pass to use
    const bool tail = state.range(0) != 0;
    int passes = 0;
    for (auto _ : state) {
        if (++passes == 250) {  // refill before the vertices reach the floor
            state.PauseTiming();
            scene.ground->UpdateHeights({0, 0}, MeshDataColor{std::vector<float>(2601, 1.0f)});
            scene.ApplyTail();
            passes = 0;
            state.ResumeTiming();
        }
        tile->UpdateEvap();
        if (tail) tile->ApplyPendingChanges();
    }
}
BENCHMARK(BM_EvaporationPass)->Arg(0)->Arg(1)->ArgName("tail")->Unit(benchmark::kMicrosecond);

void BM_AllocationsPerDab(benchmark::State& state) {
    GroundBenchScene scene;
    scene.Dab(0);  // the tiles exist from here on
    scene.ApplyTail();
    long counted = 0;
    int i = 1;
    for (auto _ : state) {
        bench_alloc::Begin();
        scene.Dab(i++);
        counted += bench_alloc::End();
        if (i % 16 == 0) scene.ApplyTail();
    }
    state.counters["allocations_per_dab"] =
        static_cast<double>(counted) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AllocationsPerDab)->Unit(benchmark::kMicrosecond);

}  // namespace
