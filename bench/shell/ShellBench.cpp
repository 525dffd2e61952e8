// What the shell does around play on the shipped scene: recording a won level (level
// index, a better best score, two atomic saves of the record), and reporting one
// progression event through the embedded analytics service (one line appended).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchDataFolder.h"
#include "BenchGameScene.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "game/autoplay/GameScene.h"
#include "game/level/AppController.h"
#include "toolkit/services/FileAnalyticsService.h"

namespace {

void BM_ShellRecordsAWin(benchmark::State& state) {
    BenchDataFolder folder("shell");
    engine::Engine engine;
    AppController* app = LoadGameSceneOrSkip(engine, state);
    if (!app) return;
    engine.Tick();  // the shell's first frame warms up the saved level
    int64_t saves = 0;
    app->savedDataController->onStoredPlayerDataUpdated.Add([&] { ++saves; });
    ScoreController* score = app->coreGame->scoreController.Get();
    for (auto _ : state) {
        score->SetScore(app->GetBestScore() + 1);  // every win beats the best score
        app->OnGameEnded();
    }
    state.counters["savesPerWin"] = static_cast<double>(saves) / static_cast<double>(state.iterations());
    state.counters["levelReached"] = static_cast<double>(app->GetPlayerLevel());
}
BENCHMARK(BM_ShellRecordsAWin)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsAppendsAnEvent(benchmark::State& state) {
    BenchDataFolder folder("analytics");
    Tessel::FileAnalyticsService service;
    service.SetBuildVersion("0.1");
    for (auto _ : state) service.AddProgressionEvent(Tessel::ProgressionStatus::Complete, "level_12", 4200);
    const auto bytes = std::filesystem::file_size(folder.path() / Tessel::FileAnalyticsService::kFileName);
    state.counters["bytesPerEvent"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnalyticsAppendsAnEvent)->Unit(benchmark::kMicrosecond);

}  // namespace
