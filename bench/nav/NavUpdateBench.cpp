// The navigation update after a stroke that changed 4 ground tiles, as the game runs it:
// the surface's update routine collects the sources over frames, the changed tiles are
// rebuilt on the worker and swapped in at the start of a frame. Frames are ticked back to
// back (no 60 Hz pacing), so the in-effect time is the worker's time plus at most a frame.
// Figures: the longest main-thread frame during an update (worst of all, median of each
// update's worst, and the worst in thread CPU time, which a busy machine's preemption
// does not inflate), the longest frame with no update running, the rebuild from its start
// on the worker to the tiles being in effect, a full build of the same section, their ratio.
#include <time.h>

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "ThreadCpuTime.h"
#include "engine/nav/NavMeshData.h"
#include "nav/NavSectionScene.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

class UpdateRunner final : public engine::Component {
public:
    bool finished = false;
    engine::Routine Run(engine::Ref<engine::NavMeshSurface> surface) {
        finished = false;
        co_await engine::NavMeshSurface::UpdateNavMeshRoutine(surface);
        finished = true;
    }
};

// The longest frame while ticking `frames` frames with nothing to update.
double LongestIdleFrame(engine::Engine& engine, int frames) {
    double longest = 0;
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        engine.Tick();
        longest = std::max(longest, Ms(Clock::now() - start));
    }
    return longest;
}

void BM_NavUpdateAfterStroke(benchmark::State& state) {
    nav_bench::Section section(static_cast<int>(state.range(0)));
    auto start = Clock::now();
    section.surface->BuildNavMesh();
    const double fullBuildMs = Ms(Clock::now() - start);
    auto* runner = section.engine.CreateGameObject("Runner")->AddComponent<UpdateRunner>();
    section.engine.RunFrames(3);

    std::vector<double> worstFrames;
    double longestCpu = 0, longestIdle = 0, rebuildTotal = 0, rebuildMax = 0, swapMax = 0;
    size_t tiles = 0, frames = 0;
    bool channel = false;
    for (auto _ : state) {
        state.PauseTiming();
        channel = !channel;
        section.Stroke(channel);
        longestIdle = std::max(longestIdle, LongestIdleFrame(section.engine, 3));
        state.ResumeTiming();

        double worst = 0;
        runner->StartRoutine(runner->Run(section.surface));
        for (;;) {
            const double cpuStart = ThreadCpuMs();
            const auto frameStart = Clock::now();
            section.engine.Tick();
            worst = std::max(worst, Ms(Clock::now() - frameStart));
            longestCpu = std::max(longestCpu, ThreadCpuMs() - cpuStart);
            ++frames;
            if (runner->finished && section.surface->LastUpdate().isDone()) break;
        }
        worstFrames.push_back(worst);
        const auto& stats = section.surface->navMeshData().LastUpdate();
        rebuildTotal += stats.inEffectMs;
        rebuildMax = std::max(rebuildMax, stats.inEffectMs);
        swapMax = std::max(swapMax, stats.swapMs);
        tiles = stats.tiles.size();
    }
    std::sort(worstFrames.begin(), worstFrames.end());
    const double rebuildMean = rebuildTotal / static_cast<double>(state.iterations());
    const auto settings = section.surface->BuildSettings();
    state.counters["longest_frame_ms"] = worstFrames.back();
    state.counters["longest_frame_median_ms"] = worstFrames[worstFrames.size() / 2];
    state.counters["longest_frame_cpu_ms"] = longestCpu;
    state.counters["longest_idle_frame_ms"] = longestIdle;
    state.counters["swap_max_ms"] = swapMax;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["rebuild_ms"] = rebuildMean;
    state.counters["rebuild_max_ms"] = rebuildMax;
    state.counters["tiles_rebuilt"] = static_cast<double>(tiles);
    state.counters["tiles_total"] = settings.TilesX() * settings.TilesZ();
    state.counters["full_build_ms"] = fullBuildMs;
    state.counters["rebuild_over_full"] = rebuildMean / fullBuildMs;
}
BENCHMARK(BM_NavUpdateAfterStroke)->Arg(50)->Arg(25)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
