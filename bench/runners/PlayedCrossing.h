#pragma once
// The shipped straight crossing as the game plays it: the game scene over a fresh data
// folder, its first level being the crossing with extra runner spawn points on the start
// land, and the autoplay bot that plays it (its stroke paints the bridge, the runners
// form one file behind the main runner and cross).
#include <chrono>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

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

namespace crossing_bench {

inline constexpr const char* kSection = "sections/straight_crossing.json";
inline constexpr float kFrame = 1.0f / 60.0f;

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
    }

    RunnersAllyLogic* Logic() {
        Section* s = app->coreGame->CurrentSection();
        return s ? s->runnersAllyLogic.Get() : nullptr;
    }
    bool Pressed() { return engine.Get<engine::Input>().touchCount() > 0; }
    // Frames until the main runner leads at least `followers` followers; false if it never did.
    bool UntilFileFormed(int followers) {
        return FramesUntil(
            [&] {
                RunnersAllyLogic* logic = Logic();
                return logic && logic->mainRunner && int(logic->followers.size()) >= followers;
            },
            3000);
    }
    // True, after telling the benchmark why, when the scene could not be set up.
    bool Broken(benchmark::State& state) const {
        if (error.empty()) return false;
        state.SkipWithError(error.c_str());
        return true;
    }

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

}  // namespace crossing_bench
