// The shipped straight crossing played by the autoplay bot with 50 extra runners on its
// start land: its stroke paints the bridge, every runner joins the main runner's file and
// the file crosses. Measured: one frame of game update (no drawing, physics step included)
// while the main runner leads 50 followers across, per frame and per follower (budget
// 0.8 ms a frame); and the worst frame while the finger paints the bridge (budget 1.7 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "BenchDataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/Assets.h"
#include "game/actors/RunnerAllySpawn.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/GameScene.h"
#include "game/level/AppController.h"
#include "game/level/CoreController.h"
#include "game/level/Section.h"

namespace {

constexpr const char* kSection = "sections/straight_crossing.json";
constexpr float kFrame = 1.0f / 60.0f;

// The game scene over a fresh data folder, its first level being the crossing with
// `extraRunners` more spawn points on the start land, and a bot that plays it.
struct PlayedCrossing {
    BenchDataFolder folder{"section-run"};
    engine::Engine engine;
    AppController* app = nullptr;
    AutoplayBot* bot = nullptr;
    std::string error;

    explicit PlayedCrossing(int extraRunners) {
        Section* prototype = engine.GetAssets().LoadTemplate<Section>(kSection);
        engine::Transform* runners = prototype ? prototype->transform()->Find("Runners") : nullptr;
        if (!runners) {
            error = std::string(kSection) + " has no Runners object";
            return;
        }
        // A block on the start land behind the lead (which keeps the smallest z), clear of
        // the authored spawn points.
        int placed = 0;
        for (float z = -2.5f; z <= 5.5f && placed < extraRunners; z += 1.0f)
            for (float x = -3.5f; x <= 3.5f && placed < extraRunners; x += 1.0f) {
                bool clear = true;
                for (engine::Transform* t : runners->children())
                    clear = clear && glm::distance(t->localPosition(), glm::vec3(x, 0, z)) > 0.9f;
                if (!clear) continue;
                engine::GameObject* spawn =
                    engine.CreateGameObject("Extra" + std::to_string(placed), runners);
                spawn->transform()->SetLocalPosition({x, 0, z});
                spawn->AddComponent<RunnerAllySpawn>();
                ++placed;
            }
        app = GameScene::Load(engine, error);
        if (!app) return;
        bot = GameScene::AddAutoplayBot(engine, *app, 1);
        bot->paceNavigation = false;  // the benchmark paces itself, outside the timed frames
    }

    RunnersAllyLogic* Logic() {
        Section* s = app->coreGame->CurrentSection();
        return s ? s->runnersAllyLogic.Get() : nullptr;
    }
    bool Pressed() { return engine.Get<engine::Input>().touchCount() > 0; }

    // One frame, timed in seconds of real time.
    double TimedFrame() {
        auto start = std::chrono::steady_clock::now();
        engine.Tick(kFrame);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Untimed frames with real time between them (the navigation worker runs meanwhile)
    // until `done` holds; false if it never did.
    template <class F>
    bool FramesUntil(F done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine.Tick(kFrame);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
};

void BM_SectionFrameWithFiftyFollowers(benchmark::State& state) {
    const int followers = int(state.range(0));
    PlayedCrossing play(followers - 3);  // the section's own three followers plus the extras
    if (!play.error.empty()) {
        state.SkipWithError(play.error.c_str());
        return;
    }
    auto joined = [&] {
        RunnersAllyLogic* logic = play.Logic();
        return logic && logic->mainRunner && int(logic->followers.size()) >= followers;
    };
    if (!play.FramesUntil(joined, 3000)) {
        state.SkipWithError("the runners never formed one file");
        return;
    }
    double total = 0;
    int64_t frames = 0, fileLength = 0;
    for (auto _ : state) {
        const double t = play.TimedFrame();
        state.SetIterationTime(t);
        total += t;
        ++frames;
        fileLength += int64_t(play.Logic() ? play.Logic()->followers.size() : 0);
    }
    state.counters["followers"] = benchmark::Counter(double(fileLength) / double(frames));
    state.counters["us_per_follower"] = benchmark::Counter(total * 1e6 / double(frames) / double(followers));
}
// A fixed number of frames: the file must still be crossing when the last one runs.
BENCHMARK(BM_SectionFrameWithFiftyFollowers)
    ->Arg(50)
    ->Iterations(90)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Each iteration is one stroke in a fresh scene; its time is that stroke's worst frame.
void BM_SectionWorstStrokeFrame(benchmark::State& state) {
    double worstOfAll = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayedCrossing play(47);
        if (!play.error.empty()) {
            state.SkipWithError(play.error.c_str());
            return;
        }
        // Until the finger goes down, then every frame until it lifts.
        if (!play.FramesUntil([&] { return play.Pressed(); }, 600)) {
            state.SkipWithError("the bot never pressed");
            return;
        }
        double worst = 0, sum = 0;
        int frames = 0;
        while (play.Pressed() && frames < 2000) {
            const double t = play.TimedFrame();
            worst = std::max(worst, t);
            sum += t;
            ++frames;
        }
        state.ResumeTiming();
        state.SetIterationTime(worst);
        worstOfAll = std::max(worstOfAll, worst);
        state.counters["stroke_frames"] = benchmark::Counter(frames);
        state.counters["mean_stroke_frame_ms"] = benchmark::Counter(sum * 1e3 / frames);
    }
    state.counters["worst_frame_ms"] = benchmark::Counter(worstOfAll * 1e3);
}
BENCHMARK(BM_SectionWorstStrokeFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
