// The shipped straight crossing played by the autoplay bot with 50 extra runners on its
// start land: its stroke paints the bridge, every runner joins the main runner's file and
// the file crosses. Measured: one frame of game update (no drawing, physics step included)
// while the main runner leads 50 followers across, per frame and per follower (budget
// 0.8 ms a frame), with the heap allocations those frames make (budget 0; the frames in
// which the navigation mesh rebuilds or swaps are counted apart); the worst frame while
// the finger paints the bridge (budget 1.7 ms), on a quiet machine and with every core
// loaded by busy threads the benchmark starts and stops, frames paced at 60 Hz as the game
// makes them and back to back; and the first frame of play
// against the frames after it (budget: at most twice as long); and the draw calls of a
// frame of the crossing with its 50 followers, drawn offscreen, with the allocations such a
// drawn frame makes (budget 0).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "AllocationCount.h"
#include "BusyMachine.h"
#include "FramePacer.h"
#include "GameThreadPriority.h"
#include "ThreadCpuTime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/render/Renderer.h"
#include "game/actors/DynamicNavMesh.h"
#include "game/input/Player.h"
#include "runners/PlayedCrossing.h"

namespace {

using crossing_bench::kFrame;
using crossing_bench::PlayedCrossing;

void BM_SectionFrameWithFiftyFollowers(benchmark::State& state) {
    const int followers = int(state.range(0));
    PlayedCrossing play(followers - 3);  // the section's own three followers plus the extras
    if (play.Broken(state)) return;
    if (!play.UntilFileFormed(followers)) {
        state.SkipWithError("the runners never formed one file");
        return;
    }
    const DynamicNavMesh* dynamic = play.app->coreGame->CurrentSection()->dynamicNavMesh.Get();
    const engine::NavMeshData& navData = dynamic->navMesh->navMeshData();
    double total = 0;
    int64_t frames = 0, fileLength = 0, steadyFrames = 0, steadyAllocations = 0, navFrames = 0,
            navAllocations = 0, allocatingFrames = 0;
    for (auto _ : state) {
        const float lastStart = dynamic->timeStartLastUpdate;
        const bool swapping = navData.IsUpdating();
        bench_alloc::Begin();
        const double t = play.TimedFrame();
        const long made = bench_alloc::End();
        state.SetIterationTime(t);
        total += t;
        ++frames;
        fileLength += int64_t(play.Logic() ? play.Logic()->followers.size() : 0);
        if (swapping || dynamic->timeStartLastUpdate != lastStart) {
            ++navFrames;
            navAllocations += made;
        } else {
            ++steadyFrames;
            steadyAllocations += made;
            allocatingFrames += made > 0;
        }
    }
    state.counters["followers"] = benchmark::Counter(double(fileLength) / double(frames));
    state.counters["us_per_follower"] = benchmark::Counter(total * 1e6 / double(frames) / double(followers));
    state.counters["allocations_per_frame"] =
        benchmark::Counter(double(steadyAllocations) / double(std::max<int64_t>(steadyFrames, 1)));
    // How many of those frames allocated at all (the others allocate nothing).
    state.counters["allocating_frames"] = benchmark::Counter(double(allocatingFrames));
    state.counters["nav_frames"] = benchmark::Counter(double(navFrames));
    state.counters["allocations_per_nav_frame"] =
        benchmark::Counter(double(navAllocations) / double(std::max<int64_t>(navFrames, 1)));
}
// A fixed number of frames: the file must still be crossing when the last one runs.
BENCHMARK(BM_SectionFrameWithFiftyFollowers)
    ->Arg(50)
    ->Iterations(90)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Each iteration is the bot's stroke over the straight crossing (it paints the bridge, 1.6 s
// of frames) in a fresh scene; its time is that stroke's worst frame, in wall time. The
// stroke is the first touch once the level is in play: the touches before it are the bot's
// taps on the menu's buttons, a frame or two each. The main thread runs at the game's
// raised priority (priority_granted: 2 real-time, 1 higher, 0 refused). Arguments: loaded:1,
// every core busy meanwhile at the default priority; paced:1, the frames 1/60 s apart as
// the game's loop makes them (the sleep is not timed), paced:0 back to back. Counters:
// worst_frame_ms (wall, over the iterations), worst_frame_cpu_ms (the main thread's CPU
// time, which preemption does not inflate), mean_stroke_frame_ms, stroke_frames.
void BM_SectionWorstStrokeFrame(benchmark::State& state) {
    const GameThreadPriority priority;
    double worstOfAll = 0, worstCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayedCrossing play(47);
        if (play.Broken(state)) return;
        CoreController& core = *play.app->coreGame;
        // Until the level is in play, the Start tap has lifted and the bot's finger goes down
        // again, then every frame until it lifts.
        if (!play.FramesUntil([&] { return core.GameStateMachine.CurrentState() == &core.GS_STARTED; },
                              600) ||
            !play.FramesUntil([&] { return !play.Pressed(); }, 600) ||
            !play.FramesUntil([&] { return play.Pressed(); }, 600)) {
            state.SkipWithError("the bot never started its stroke");
            return;
        }
        // As on a phone: the worker's tiles go in effect when they are ready; the bot's
        // fixed swap frame would make the main thread wait for the worker.
        play.engine.Get<engine::NavMesh>().swapAfterFrames = 0;
        double worst = 0, sum = 0;
        int frames = 0, painted = 0;
        {
            BusyMachine busy(state.range(0) != 0);
            FramePacer pacer(state.range(1) != 0);
            pacer.Wait();
            while (play.Pressed() && frames < 2000) {
                const double cpu = ThreadCpuSeconds();
                const double t = play.TimedFrame();
                worstCpu = std::max(worstCpu, ThreadCpuSeconds() - cpu);
                worst = std::max(worst, t);
                sum += t;
                ++frames;
                const engine::GameObject* player = core.CurrentPlayer();
                const Player* p = player ? player->GetComponent<Player>() : nullptr;
                painted += p && p->currentInput() == Player::CurrentInput::Paint;
                pacer.Wait();
            }
        }
        if (painted == 0) {
            state.SkipWithError("the touch timed was not a painting stroke");
            return;
        }
        state.ResumeTiming();
        state.SetIterationTime(worst);
        worstOfAll = std::max(worstOfAll, worst);
        state.counters["stroke_frames"] = benchmark::Counter(frames);
        state.counters["mean_stroke_frame_ms"] = benchmark::Counter(sum * 1e3 / frames);
    }
    state.counters["worst_frame_ms"] = benchmark::Counter(worstOfAll * 1e3);
    state.counters["worst_frame_cpu_ms"] = benchmark::Counter(worstCpu * 1e3);
    state.counters["priority_granted"] = benchmark::Counter(priority.granted());
}
BENCHMARK(BM_SectionWorstStrokeFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"loaded", "paced"})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The first frame of a level's play against the 60 after it. The level is warmed up again
// (untimed) and started at once, as the restart button does; its section's components are
// new, and no finger is down meanwhile. Wall time, and the main thread's CPU time, which a
// busy machine's preemption does not inflate; the ratios' mean and their spread over the
// iterations.
void BM_FirstFrameOfPlay(benchmark::State& state) {
    double ratioSum = 0, cpuRatioSum = 0, firstSum = 0, usualSum = 0;
    double ratioMin = 1e9, ratioMax = 0, cpuRatioMin = 1e9, cpuRatioMax = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayedCrossing play(47);
        if (play.Broken(state)) return;
        CoreController& core = *play.app->coreGame;
        if (!play.FramesUntil([&] { return core.GameStateMachine.CurrentState() == &core.GS_STARTED; },
                              600)) {
            state.SkipWithError("the level never started");
            return;
        }
        // No finger while the frames are timed: the bot would start its stroke (at 0.5 s)
        // just as the restarted level's first frame runs, whose touch-down paints and slows
        // the game for the frames after it.
        play.bot->SetEnabled(false);
        play.FramesUntil([] { return false; }, 30);
        play.app->Restart();
        double cpu = ThreadCpuSeconds();
        const double first = play.TimedFrame();
        const double firstCpu = ThreadCpuSeconds() - cpu;
        double usual = 0;
        cpu = ThreadCpuSeconds();
        for (int i = 0; i < 60; ++i) usual += play.TimedFrame() / 60;
        const double usualCpu = (ThreadCpuSeconds() - cpu) / 60;
        state.ResumeTiming();
        state.SetIterationTime(first);
        firstSum += first;
        usualSum += usual;
        const double ratio = first / usual, cpuRatio = firstCpu / usualCpu;
        ratioSum += ratio;
        cpuRatioSum += cpuRatio;
        ratioMin = std::min(ratioMin, ratio);
        ratioMax = std::max(ratioMax, ratio);
        cpuRatioMin = std::min(cpuRatioMin, cpuRatio);
        cpuRatioMax = std::max(cpuRatioMax, cpuRatio);
    }
    const double n = double(state.iterations());
    state.counters["first_frame_ms"] = benchmark::Counter(firstSum * 1e3 / n);
    state.counters["usual_frame_ms"] = benchmark::Counter(usualSum * 1e3 / n);
    state.counters["first_to_usual"] = benchmark::Counter(ratioSum / n);
    state.counters["first_to_usual_min"] = benchmark::Counter(ratioMin);
    state.counters["first_to_usual_max"] = benchmark::Counter(ratioMax);
    state.counters["cpu_first_to_usual"] = benchmark::Counter(cpuRatioSum / n);
    state.counters["cpu_first_to_usual_min"] = benchmark::Counter(cpuRatioMin);
    state.counters["cpu_first_to_usual_max"] = benchmark::Counter(cpuRatioMax);
}
BENCHMARK(BM_FirstFrameOfPlay)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The draw calls of one frame while the file of 50 followers crosses, drawn offscreen, with
// the heap allocations such a frame makes on the main thread (game update and drawing; the
// frames in which the navigation mesh rebuilds or swaps are left out, as above) and its CPU
// time on that thread.
void BM_DrawCallsWithFiftyFollowers(benchmark::State& state) {
    PlayedCrossing play(47);
    if (play.Broken(state)) return;
    engine::Renderer& renderer = play.engine.Get<engine::Renderer>();
    renderer.showFrameTime = false;
    engine::WindowOptions window;
    window.offscreen = true;
    if (!renderer.OpenWindow(window)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    if (!play.UntilFileFormed(50)) {
        state.SkipWithError("the runners never formed one file");
        return;
    }
    const DynamicNavMesh* dynamic = play.app->coreGame->CurrentSection()->dynamicNavMesh.Get();
    const engine::NavMeshData& navData = dynamic->navMesh->navMeshData();
    int64_t drawCalls = 0, frames = 0, steadyFrames = 0, steadyAllocations = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        const float lastStart = dynamic->timeStartLastUpdate;
        const bool swapping = navData.IsUpdating();
        const double cpuStart = ThreadCpuMs();
        bench_alloc::Begin();
        play.engine.Tick(kFrame);
        const long made = bench_alloc::End();
        cpuMs += ThreadCpuMs() - cpuStart;
        drawCalls += renderer.LastFrameStats().drawCalls;
        ++frames;
        if (!swapping && dynamic->timeStartLastUpdate == lastStart) {
            ++steadyFrames;
            steadyAllocations += made;
        }
    }
    state.counters["draw_calls"] = benchmark::Counter(double(drawCalls) / double(frames));
    state.counters["allocations_per_drawn_frame"] =
        benchmark::Counter(double(steadyAllocations) / double(std::max<int64_t>(steadyFrames, 1)));
    state.counters["cpu_ms_per_drawn_frame"] = benchmark::Counter(cpuMs / double(frames));
}
BENCHMARK(BM_DrawCallsWithFiftyFollowers)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
