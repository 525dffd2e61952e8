// From the finger lifting at the end of a bridge stroke to the rebuilt navigation mesh
// being in effect, as a phone runs it: frames paced at 60 a second, the dynamic mesh
// starting its rebuild in the frame of the lift, the surface collecting the ground tiles
// over frames, the worker rebuilding the changed tiles and the swap at a frame start. The
// 0.1 s wait before the runners hear of the new mesh is not counted. Figures: the time to
// the mesh in effect (the benchmark's time) and in frames; the main thread's longest frame
// meanwhile, in wall time and in thread CPU time (which a busy machine's preemption does
// not inflate); the worker's build time and the number of navigation tiles it rebuilt.
#include <algorithm>
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

#include "../../tests/game/support/PaintWorld.h"
#include "ThreadCpuTime.h"
#include "engine/nav/NavMeshData.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_FingerUpToRebuiltMesh(benchmark::State& state) {
    constexpr auto kFrame = std::chrono::microseconds(16667);
    double longestWallMs = 0, longestCpuMs = 0, frames = 0, buildMs = 0, tiles = 0;
    for (auto _ : state) {
        game_test::PaintWorld world([](CoreDef& def, PaintableDef&) {
            def.isInputButton = false;
            def.isClampPaintX = false;
        });
        world.PaintDisc(2, 5, 3);
        world.PaintDisc(28, 5, 3);
        world.dynamicNavMesh->minTimeUpdate = 1e6f;  // the lift alone starts the rebuild
        world.StartNavigation();
        world.engine.Tick();
        // The stroke, one unit of finger travel a frame, from one island to the other.
        world.PointAt(2, 5);
        world.player->InputDown({});
        for (float x = 3; x <= 28; x += 1) {
            world.PointAt(x, 5);
            world.player->InputMove({});
        }
        DynamicNavMesh& dynamic = *world.dynamicNavMesh;
        const float before = dynamic.timeStartLastUpdate;

        const auto lift = Clock::now();
        world.player->InputUp();
        engine::NavMeshUpdateOperation update;
        int frameCount = 0;
        for (auto frameStart = lift;; frameStart += kFrame) {
            const auto wall0 = Clock::now();
            const double cpu0 = ThreadCpuMs();
            world.engine.Tick();
            longestCpuMs = std::max(longestCpuMs, ThreadCpuMs() - cpu0);
            longestWallMs = std::max(longestWallMs,
                                     std::chrono::duration<double, std::milli>(Clock::now() - wall0).count());
            ++frameCount;
            // The rebuild has handed its sources to the worker once its marker is clear.
            if (!update && dynamic.timeStartLastUpdate != before && !dynamic.rebuildRoutine)
                update = world.surface->LastUpdate();
            if (update && update.isDone()) break;
            if (frameCount > 600) {
                state.SkipWithError("the rebuilt mesh was not in effect within 10 s");
                return;
            }
            std::this_thread::sleep_until(frameStart + kFrame);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - lift).count());
        if (!update.wasApplied() || world.Route({2, 0, 5}, {28, 0, 5}) != engine::NavPathStatus::Complete) {
            state.SkipWithError("the bridge is not in the rebuilt mesh");
            return;
        }
        frames += frameCount;
        buildMs += world.surface->navMeshData().LastUpdate().buildMs;
        tiles += double(world.surface->navMeshData().LastUpdate().tiles.size());
    }
    const double n = double(state.iterations());
    state.counters["frames"] = frames / n;
    state.counters["longest_frame_ms"] = longestWallMs;
    state.counters["longest_frame_cpu_ms"] = longestCpuMs;
    state.counters["worker_build_ms"] = buildMs / n;
    state.counters["nav_tiles_rebuilt"] = tiles / n;
}
BENCHMARK(BM_FingerUpToRebuiltMesh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
