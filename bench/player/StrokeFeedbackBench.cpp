// A 3-second stroke in the shipped game scene, as a finger draws it on a phone: from the
// first section's start land out over the water and across it in a zigzag, with its trail
// effects, the stroke loop, the vibrations and the ground's dabs, one frame every 1/60 s
// of game time. The main thread runs at the raised priority the game gives it at start
// (priority_granted: 2 real-time, 1 a higher time-sharing priority, 0 refused), and so do
// the ground's tile workers.
//
// Arguments: loaded:1 runs the stroke with a busy thread on every core at the default
// priority, started before the finger goes down and stopped after it lifts. paced:1 sleeps
// between frames until the next 60 Hz deadline, as the game's loop waits for the display:
// what a player feels. paced:0 ticks the frames back to back, the harsher figure: with only
// a higher time-sharing priority, a thread that never sleeps loses the core to a busy thread
// for a whole scheduler slice now and then, where one that slept is placed favourably when
// it wakes. Sleeps are not timed.
//
// Counters, wall time unless said otherwise:
//   worst_frame_ms               the worst frame of the whole stroke (budget 1.7 ms)
//   worst_frame_after_warmup_ms  the worst frame after the first 1.5 s
//   worst_frame_cpu_ms           the worst frame in the main thread's CPU time (which a busy
//                                machine's preemption does not inflate)
//   mean_frame_cpu_ms            the mean frame in the main thread's CPU time
//   worst_frame_wait_for_tile_workers_ms  the longest a frame slept waiting for the tile
//                                workers' last items
//   worst_wake_late_ms           paced: the latest the main thread woke after a deadline
//                                (not part of any frame's time)
//   allocations_per_frame        main-thread heap allocations per frame after the warm-up
//                                (the trail's pooled effects have each played once; target 0),
//                                leaving out the frames in which the navigation mesh starts an
//                                update or swaps one in (they hand the changed ground to the
//                                navigation worker): allocations_per_nav_frame, nav_frames_per_stroke
//   frames_per_stroke, trail_effects_alive, priority_granted
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "AllocationCount.h"
#include "BenchDataFolder.h"
#include "BenchGameScene.h"
#include "BusyMachine.h"
#include "FramePacer.h"
#include "GameThreadPriority.h"
#include "ThreadCpuTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavMeshData.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/actors/DynamicNavMesh.h"
#include "game/ground/PaintableTilesSync.h"
#include "game/ground/PositionFromScreenPos.h"
#include "game/input/Player.h"
#include "game/level/CoreController.h"
#include "game/level/Section.h"
#include "toolkit/feedback/FX.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kStroke = 3.0;  // seconds
// Seconds of the stroke before counting allocations: at the editing time scale (0.5) that is
// 0.75 s of game time, in which the trail has played each of its pooled effects once.
constexpr double kWarmup = 1.5;

// The stroke's corners in world x, z: off the start land, then back and forth over the water.
constexpr glm::vec2 kCorners[] = {{0, -3},  {0, -10},  {-7, -13}, {7, -16}, {-7, -19},
                                  {7, -22}, {-7, -25}, {7, -28},  {0, -32}};

double WallMs(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

int ActiveTrail(CoreController& core) {
    int n = 0;
    for (Tessel::FX* fx : core.gameObject()->GetComponentsInChildren<Tessel::FX>(false))
        n += fx->gameObject()->name.rfind("PaintTrail", 0) == 0;
    return n;
}

void BM_ThreeSecondStrokeWithFeedback(benchmark::State& state) {
    const GameThreadPriority priority;
    double worst = 0, worstAfterWarmup = 0, worstCpu = 0, cpuTotal = 0, worstWait = 0, worstLate = 0;
    long allocations = 0, countedFrames = 0, strokeFrames = 0, navAllocations = 0, navFrames = 0;
    int mostTrail = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchDataFolder folder("stroke-feedback");
        engine::Engine engine;
        AppController* app = LoadGameSceneOrSkip(engine, state);
        if (!app) return;
        CoreController& core = *app->coreGame;
        engine.Tick(kFrame);
        app->Go();
        for (int i = 0; i < 30; ++i) engine.Tick(kFrame);
        Section* section = core.CurrentSection();
        const engine::Camera* camera = engine::Camera::MainOf(engine);
        if (!section || !section->positionFromScreenPos || !camera) {
            state.SkipWithError("no section, projection or camera in play");
            return;
        }
        const engine::Plane& plane = section->positionFromScreenPos->m_Plane();
        engine::ScriptedInput stroke;
        float total = 0;
        for (size_t i = 1; i < std::size(kCorners); ++i) total += glm::distance(kCorners[i - 1], kCorners[i]);
        float along = 0;
        for (size_t i = 0; i < std::size(kCorners); ++i) {
            const glm::vec3 onPlane = plane.ClosestPointOnPlane(glm::vec3(kCorners[i].x, 0, kCorners[i].y));
            const glm::vec2 screen(camera->WorldToScreenPoint(onPlane));
            if (i == 0) {
                stroke.Begin(0, screen);
                continue;
            }
            along += glm::distance(kCorners[i - 1], kCorners[i]);
            stroke.Move(kStroke * along / total, screen);
        }
        stroke.End(kStroke + kFrame);
        engine::Input& input = engine.Get<engine::Input>();
        const int handle = input.Play(stroke);
        const Player* player = core.CurrentPlayer() ? core.CurrentPlayer()->GetComponent<Player>() : nullptr;
        const DynamicNavMesh* dynamic = section->dynamicNavMesh.Get();
        const engine::NavMeshData* navData =
            dynamic && dynamic->navMesh ? &dynamic->navMesh->navMeshData() : nullptr;
        const PaintableTilesSync& tileSync = engine.Get<PaintableTilesSync>();
        std::optional<BusyMachine> busy;
        busy.emplace(state.range(0) != 0);
        FramePacer pacer(state.range(1) != 0);
        worstLate = std::max(worstLate, pacer.Wait());
        state.ResumeTiming();

        const double start = engine.Time().unscaledTime;
        while (input.IsPlaying(handle)) {
            const bool counting = engine.Time().unscaledTime - start >= kWarmup;
            const float lastStart = dynamic ? dynamic->timeStartLastUpdate : 0;
            const bool swapping = navData && navData->IsUpdating();
            const double waited0 = tileSync.workers().waitedMs();
            if (counting) bench_alloc::Begin();
            const auto t0 = std::chrono::steady_clock::now();
            const double cpu0 = ThreadCpuMs();
            engine.Tick(kFrame);
            const double cpu = ThreadCpuMs() - cpu0;
            const double ms = WallMs(std::chrono::steady_clock::now() - t0);
            worstCpu = std::max(worstCpu, cpu);
            worstWait = std::max(worstWait, tileSync.workers().waitedMs() - waited0);
            cpuTotal += cpu;
            if (counting) {
                const long made = bench_alloc::End();
                if (swapping || (dynamic && dynamic->timeStartLastUpdate != lastStart)) {
                    navAllocations += made;
                    ++navFrames;
                } else {
                    allocations += made;
                    ++countedFrames;
                }
                worstAfterWarmup = std::max(worstAfterWarmup, ms);
            }
            worst = std::max(worst, ms);
            ++strokeFrames;
            state.PauseTiming();
            mostTrail = std::max(mostTrail, ActiveTrail(core));
            worstLate = std::max(worstLate, pacer.Wait());
            state.ResumeTiming();
        }
        state.PauseTiming();
        busy.reset();
        if (!player || player->currentInput() != Player::CurrentInput::None || mostTrail == 0) {
            state.SkipWithError("the stroke did not paint with its trail, or did not end");
            return;
        }
        state.ResumeTiming();
    }
    const double iterations = double(state.iterations());
    state.counters["allocations_per_frame"] = double(allocations) / double(std::max(1L, countedFrames));
    state.counters["nav_frames_per_stroke"] = double(navFrames) / iterations;
    state.counters["allocations_per_nav_frame"] = double(navAllocations) / double(std::max(1L, navFrames));
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_frame_after_warmup_ms"] = worstAfterWarmup;
    state.counters["worst_frame_cpu_ms"] = worstCpu;
    state.counters["worst_frame_wait_for_tile_workers_ms"] = worstWait;
    state.counters["mean_frame_cpu_ms"] = cpuTotal / double(std::max(1L, strokeFrames));
    state.counters["frames_per_stroke"] = double(strokeFrames) / iterations;
    state.counters["trail_effects_alive"] = mostTrail;
    state.counters["worst_wake_late_ms"] = worstLate;
    state.counters["priority_granted"] = priority.granted();
}
BENCHMARK(BM_ThreeSecondStrokeWithFeedback)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"loaded", "paced"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
