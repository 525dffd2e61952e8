// The game's sound effects played in the shipped scene during play: every call site's sound,
// each played four times in a row (overlapping, as coins arriving or runners joining do),
// after a warm-up burst. Counts the main thread's allocations per play of each site (the
// frames between bursts, which let effects go back to their pools, are not counted), and
// those of the audio system mixing frames of that burst; the target is 0 everywhere.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "BenchDataFolder.h"
#include "BenchGameScene.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "game/feedback/GameFeedback.h"
#include "game/feedback/StrokeFeedback.h"
#include "game/level/AppController.h"
#include "game/level/CoreController.h"
#include "game/screens/UICoins.h"
#include "toolkit/feedback/FX.h"

namespace {

constexpr int kPlaysPerBurst = 4;
constexpr int kFramesBetweenBursts = 120;  // 2 s: every effect's lifetime is over
constexpr int kMixedFrames = 10;

template <class T>
T* FindInScene(engine::Engine& engine) {
    for (engine::Transform* root : engine.Roots())
        if (T* found = root->gameObject()->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

struct Site {
    std::string name;
    std::function<void()> play;
    long allocations = 0;
};

void BM_SoundEffectPlays(benchmark::State& state) {
    BenchDataFolder folder("sound-effects");
    engine::Engine engine;
    AppController* app = LoadGameSceneOrSkip(engine, state);
    if (!app) return;
    engine.Tick();
    app->coreGame->Go();
    engine.RunFrames(10);
    auto* feedback = FindInScene<GameFeedback>(engine);
    auto* stroke = FindInScene<StrokeFeedback>(engine);
    auto* coins = FindInScene<UICoins>(engine);
    if (!feedback || !stroke || !coins || !feedback->winFx) {
        state.SkipWithError("the scene lacks a sound's owner");
        return;
    }
    engine::Transform* place = feedback->transform();
    std::vector<Site> sites;
    const auto addSound = [&](const char* name, const Tessel::SFX& sfx, engine::Component* owner) {
        if (sfx.clip)
            sites.push_back({name, [&engine, &sfx, owner] { sfx.Play(engine, owner->transform()); }});
    };
    addSound("section_won", feedback->sectionWonSound, feedback);
    addSound("level_lost", feedback->levelLostSound, feedback);
    addSound("coins_won", feedback->coinSound, feedback);
    addSound("erase", stroke->eraseSound, stroke);
    addSound("coin_launched", coins->collectCoinSFX, coins);
    addSound("coin_arrived", coins->collectCoinDoneSFX, coins);
    // The level won plays a whole effect that is not pooled: its sound alone is counted here.
    addSound("level_won", feedback->winFx->soundFx, feedback);
    // Pooled effects, played as the game plays them (the effect and its sound).
    for (const char* effect :
         {"gate_hold", "gate_open", "enemy_spot", "runner_death", "runner_join", "island_reveal", "splash"}) {
        Tessel::FX* fx =
            engine.GetAssets().LoadTemplate<Tessel::FX>(std::string("effects/") + effect + ".json");
        if (!fx) {
            state.SkipWithError((std::string("no effect ") + effect).c_str());
            return;
        }
        sites.push_back({effect, [fx, place] { fx->PlayInstance(place, place); }});
    }
    engine::AudioSystem& audio = engine.Get<engine::AudioSystem>();
    const int block = engine::kAudioOutputRate / 60;
    std::vector<float> out(size_t(block) * engine::kAudioOutputChannels);
    long mixAllocations = 0, mixedVoices = 0;
    const auto burst = [&](bool counted) {
        for (Site& site : sites)
            for (int i = 0; i < kPlaysPerBurst; ++i) {
                if (counted) bench_alloc::Begin();
                site.play();
                if (counted) site.allocations += bench_alloc::End();
            }
        for (int i = 0; i < kMixedFrames; ++i) {
            if (counted) mixedVoices += audio.PlayingCount();
            if (counted) bench_alloc::Begin();
            audio.Mix(out.data(), block);
            if (counted) mixAllocations += bench_alloc::End();
        }
        engine.RunFrames(kFramesBetweenBursts);
    };
    burst(false);
    burst(false);
    int64_t bursts = 0;
    for (auto _ : state) {
        burst(true);
        ++bursts;
    }
    long total = 0;
    for (const Site& site : sites) {
        state.counters["allocs_per_play_" + site.name] =
            double(site.allocations) / double(bursts * kPlaysPerBurst);
        total += site.allocations;
    }
    state.counters["mix_allocations_per_frame"] = double(mixAllocations) / double(bursts * kMixedFrames);
    state.counters["voices_mixed_per_frame"] = double(mixedVoices) / double(bursts * kMixedFrames);
    state.counters["allocations_per_play"] =
        double(total) / double(bursts * kPlaysPerBurst * int64_t(sites.size()));
}
BENCHMARK(BM_SoundEffectPlays)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
