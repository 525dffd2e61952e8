// One warm-up of a level on the shipped data: releasing the previous level, generating
// the section list and instantiating and setting up the first section and the player.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "game/level/CoreController.h"

namespace {

void BM_CoreWarmup(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject* prototype = engine.GetAssets().LoadTemplate("templates/core_game.json");
    if (!prototype) {
        state.SkipWithError("templates/core_game.json could not be loaded");
        return;
    }
    auto* core = engine.Instantiate(*prototype)->GetComponent<CoreController>();
    const int64_t level = state.range(0);
    core->Warmup(level);
    int64_t sections = 0;
    for (auto _ : state) {
        core->Warmup(level);
        sections += static_cast<int64_t>(core->CurrentLevelPrefabs().size());
        state.PauseTiming();
        engine.Tick();  // the released level goes at the end of the frame
        state.ResumeTiming();
    }
    state.counters["sectionsPerLevel"] =
        benchmark::Counter(static_cast<double>(sections) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CoreWarmup)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
