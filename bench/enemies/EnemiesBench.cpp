// One frame of game update in a section at full tilt: a main runner held at a gate with 30
// followers re-planned behind it every frame, and 20 enemies from the hunting template
// chasing them over the navigation mesh (a route query each per frame), all on physics
// bodies on one stretch of land. The enemies never strike (attack range 0), so every
// frame has the same kind of work. Budget: 1 ms a frame, and no heap allocation.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "AllocationCount.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Assets.h"
#include "game/actors/Enemy.h"
#include "game/actors/FollowPoints.h"
#include "game/actors/RunnerAlly.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/actors/StopQueue.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"
#include "game/level/Section.h"

namespace {

struct Hold final : engine::Component {
    bool IsOn() { return true; }
    template <class R>
    static void Reflect(R&) {}
};

void BM_EnemiesChaseFrame(benchmark::State& state) {
    const int enemies = int(state.range(0));
    const int followers = int(state.range(1));
    engine::Engine engine;
    CoreDef def;
    engine::GameObject* root = engine.CreateGameObject("Core");
    root->AddComponent<CoreDefProvider>()->coreDef = &def;

    engine::GameObject* land = engine.CreateGameObject("Land", root->transform());
    land->SetActive(false);
    land->layer = engine::Layers::NameToLayer("Pathfinding");
    land->transform()->SetPosition({0, -0.5f, 0});
    land->AddComponent<engine::BoxCollider>()->size = {80, 1, 80};
    land->SetActive(true);
    engine::GameObject* nav = engine.CreateGameObject("NavMesh", root->transform());
    nav->SetActive(false);
    auto* surface = nav->AddComponent<engine::NavMeshSurface>();
    surface->center = {0, 0, 0};
    surface->size = {80, 4, 80};
    surface->layerMask = engine::Layers::GetMask({"Pathfinding"});
    nav->SetActive(true);

    engine::GameObject* sectionObject = engine.CreateGameObject("Section", root->transform());
    auto* section = sectionObject->AddComponent<Section>();
    auto* logic = sectionObject->AddComponent<RunnersAllyLogic>();
    auto* gates = sectionObject->AddComponent<StopQueue>();
    logic->section = section;
    logic->stopMainRunner = gates;
    gates->AddStop(StopQueue::Predicate::Bind(sectionObject->AddComponent<Hold>(), &Hold::IsOn));
    engine::GameObject* goal = engine.CreateGameObject("Goal", sectionObject->transform());
    goal->transform()->SetPosition({0, 0, -35});
    section->path.push_back(goal->transform());

    // The main runner leads from the smallest z; the followers stand in a block behind it.
    for (int i = 0; i <= followers; ++i) {
        engine::GameObject* go = engine.CreateGameObject("Runner", sectionObject->transform());
        go->SetActive(false);
        go->transform()->SetPosition(i == 0 ? glm::vec3(0, 0, -20)
                                            : glm::vec3(-9 + 3 * ((i - 1) % 7), 0, -16 + 3 * ((i - 1) / 7)));
        auto* body = go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::CapsuleCollider>()->center = {0, 1, 0};
        auto* follow = go->AddComponent<FollowPoints>();
        follow->body = body;
        follow->stopQueue = go->AddComponent<StopQueue>();
        follow->speed = 15;
        go->AddComponent<RunnerAlly>()->followPoints = follow;
        go->SetActive(true);
    }
    surface->BuildNavMesh();
    logic->Setup();

    Enemy* original = engine.GetAssets().LoadTemplate<Enemy>("templates/enemy.json");
    if (!original) {
        state.SkipWithError("templates/enemy.json could not be loaded");
        return;
    }
    std::vector<Enemy*> hunters;
    for (int i = 0; i < enemies; ++i) {
        Enemy* enemy = engine.Instantiate(original, sectionObject->transform());
        enemy->Setup(logic);
        enemy->attackRange = 0;
        enemy->transform()->SetPosition({-19 + 2 * (i % 20), 0, 8 + 2 * (i / 20)});
        hunters.push_back(enemy);
    }
    // The crowd shoves the runners about; every few seconds everyone goes back to where
    // they started (untimed), so that each timed stretch is the same chase.
    std::vector<std::pair<engine::Transform*, glm::vec3>> starts;
    for (engine::Transform* t : sectionObject->transform()->children())
        if (t->gameObject()->GetComponent<engine::Rigidbody>()) starts.emplace_back(t, t->position());
    auto restart = [&] {
        for (auto& [t, at] : starts) {
            t->SetPosition(at);
            t->gameObject()->GetComponent<engine::Rigidbody>()->SetVelocity(glm::vec3(0));
        }
        logic->UpdatePath();
        for (int i = 0; i < 60; ++i) engine.Tick(1.0f / 60);  // every enemy picks its runner and closes in
    };
    restart();

    int64_t frames = 0, chasing = 0, following = 0, allocations = 0;
    for (auto _ : state) {
        bench_alloc::Begin();
        engine.Tick(1.0f / 60);
        allocations += bench_alloc::End();
        ++frames;
        state.PauseTiming();
        for (Enemy* e : hunters) chasing += e->HasTarget();
        following += int64_t(logic->followers.size());
        if (frames % 240 == 0) restart();
        state.ResumeTiming();
    }
    state.counters["chasingPerFrame"] = benchmark::Counter(double(chasing) / double(frames));
    state.counters["followersPerFrame"] = benchmark::Counter(double(following) / double(frames));
    state.counters["allocations_per_frame"] = benchmark::Counter(double(allocations) / double(frames));
}
BENCHMARK(BM_EnemiesChaseFrame)->Args({20, 30})->Unit(benchmark::kMicrosecond);

}  // namespace
