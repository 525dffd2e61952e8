// The passage from one section to the next on the shipped scene: the section ending, then
// the transition's frames (the old section given back, its tiles to their pool; the next
// one instantiated and set up at the origin; its navigation mesh built; the camera's
// glide) until play resumes, then a few frames of play. Each iteration's time is the
// main thread's CPU time in the slowest frame of one passage (budget 4 ms; the wall time
// of that frame, which follows the machine's load, is printed beside it); the argument picks the next section
// (an index into the progression's sections), played after the progression's opening section; one past
// the last index times the passage from a drawn section into the progression's final one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "BenchDataFolder.h"
#include "BenchGameScene.h"
#include "ThreadCpuTime.h"
#include "engine/core/Engine.h"
#include "game/autoplay/GameScene.h"
#include "game/core/CoreDef.h"
#include "game/core/ProgressionDef.h"
#include "game/level/AppController.h"

namespace {

using Clock = std::chrono::steady_clock;

// The benchmark's last argument: the shipped progression's drawn sections, then its final one.
constexpr int kLastArgument = 28;

void BM_SectionTransitionWorstFrame(benchmark::State& state) {
    BenchDataFolder folder("transition");
    engine::Engine engine;
    AppController* app = LoadGameSceneOrSkip(engine, state);
    if (!app) return;
    CoreController& core = *app->coreGame;
    const ProgressionDef* progression = core.def->GetProgression();
    const size_t next = size_t(state.range(0));
    if (!progression || next > progression->sections.size() || progression->sections.empty()) {
        state.SkipWithError("no such section in the progression");
        return;
    }
    if (next == size_t(kLastArgument) && next < progression->sections.size()) {
        state.SkipWithError("the progression has more sections than the arguments: raise kLastArgument");
        return;
    }
    // The forced level is the opening section, the forced one and the final one.
    const bool intoFinal = next == progression->sections.size();
    const int32_t from = intoFinal ? 1 : 0;
    core.debugForcedLevel = {progression->sections[intoFinal ? 0 : next]};
    engine.Tick();  // the shell's first frame warms up that level: the opening section, then this one
    core.Go();
    engine.RunFrames(5);
    Section* shown = intoFinal ? progression->finalSection.Get() : progression->sections[next].Get();
    state.SetLabel(shown ? shown->gameObject()->name : "no final section");
    double worstOfAll = 0, worstWallOfAll = 0;
    long frames = 0;
    for (auto _ : state) {
        // Back to the section before the timed one, so that there is always a next one.
        core.SetCurrentSectionIndex(from);
        core.CurrentSection()->runnersAllyLogic->DidWinEvent.Invoke();
        double worst = 0;
        auto timedFrame = [&] {
            const double cpu = ThreadCpuSeconds();
            const auto start = Clock::now();
            engine.Tick();
            const double wall = std::chrono::duration<double>(Clock::now() - start).count();
            worst = std::max(worst, ThreadCpuSeconds() - cpu);
            worstWallOfAll = std::max(worstWallOfAll, wall);
        };
        int guard = 0;
        do {
            timedFrame();
            ++frames;
        } while (core.GameStateMachine.CurrentState() != &core.GS_STARTED && ++guard < 1000);
        // A few frames of play: the first rebuilds and the new runners' first routes.
        for (int i = 0; i < 5; ++i) timedFrame();
        state.SetIterationTime(worst);
        worstOfAll = std::max(worstOfAll, worst);
    }
    state.counters["worstFrameMs"] = worstOfAll * 1000;
    state.counters["worstWallMs"] = worstWallOfAll * 1000;
    state.counters["framesPerPassage"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_SectionTransitionWorstFrame)
    ->DenseRange(0, kLastArgument)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace
