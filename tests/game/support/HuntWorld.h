#pragma once
// A small hunting ground for the enemies' and gates' tests: land boxes (top at y = 0, on
// "Pathfinding") under a navigation surface 80 × 60 (x −10..70, z −10..50), a section
// with its runners' logic and gates' queue below a CoreDefProvider with a newly created
// tuning asset (its defaults), runners made in code and enemies from the shipped
// templates. Frames are 1/64 s of game time, so that times add up exactly.
#include <string>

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
#include "game/actors/SpeedManager.h"
#include "game/actors/StopQueue.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"
#include "game/level/Section.h"

namespace game_test {

struct HuntWorld {
    static constexpr float kFrame = 1.0f / 64;
    engine::Engine engine;
    CoreDef def;
    engine::GameObject* root = nullptr;
    engine::NavMeshSurface* surface = nullptr;
    engine::GameObject* sectionObject = nullptr;
    Section* section = nullptr;
    RunnersAllyLogic* logic = nullptr;
    StopQueue* gates = nullptr;

    HuntWorld() {
        root = engine.CreateGameObject("Core");
        root->AddComponent<CoreDefProvider>()->coreDef = &def;

        engine::GameObject* nav = engine.CreateGameObject("Surface", root->transform());
        nav->SetActive(false);
        surface = nav->AddComponent<engine::NavMeshSurface>();
        surface->center = {30, 0, 20};
        surface->size = {80, 4, 60};
        surface->layerMask = engine::Layers::GetMask({"Pathfinding"});
        nav->SetActive(true);

        sectionObject = engine.CreateGameObject("Section", root->transform());
        section = sectionObject->AddComponent<Section>();
        logic = sectionObject->AddComponent<RunnersAllyLogic>();
        gates = sectionObject->AddComponent<StopQueue>();
        logic->section = section;
        logic->stopMainRunner = gates;
    }

    // A land box spanning x and z (top at y = 0).
    engine::GameObject* Land(float minX, float maxX, float minZ, float maxZ) {
        engine::GameObject* box = engine.CreateGameObject("Land", root->transform());
        box->SetActive(false);
        box->layer = engine::Layers::NameToLayer("Pathfinding");
        box->transform()->SetPosition({(minX + maxX) / 2, -0.5f, (minZ + maxZ) / 2});
        box->AddComponent<engine::BoxCollider>()->size = {maxX - minX, 1, maxZ - minZ};
        box->SetActive(true);
        return box;
    }
    void Build() { surface->BuildNavMesh(); }

    // A runner below the section: a capsule on a kinematic body (it stays where it is put)
    // unless `moving`, then a dynamic one that runs its routes at 15.
    RunnerAlly* Runner(glm::vec3 at, bool moving = false) {
        engine::GameObject* go = engine.CreateGameObject("Runner", sectionObject->transform());
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->isKinematic = !moving;
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->center = {0, 1, 0};
        auto* follow = go->AddComponent<FollowPoints>();
        follow->body = body;
        follow->stopQueue = go->AddComponent<StopQueue>();
        follow->speed = 15;
        auto* r = go->AddComponent<RunnerAlly>();
        r->followPoints = follow;
        go->SetActive(true);
        logic->RegisterNewAllyRunner(r, false);  // its death reaches the logic
        return r;
    }
    RunnerAlly* Main(glm::vec3 at, bool moving = false) {
        RunnerAlly* r = Runner(at, moving);
        logic->mainRunner = r;
        r->followPoints->stopQueue->AddStop(StopQueue::Predicate::Bind(gates, &StopQueue::IsStopped));
        return r;
    }
    RunnerAlly* Follower(glm::vec3 at, bool moving = false) {
        RunnerAlly* r = Runner(at, moving);
        logic->followers.push_back(r);
        return r;
    }

    // An enemy from a shipped template, set up as the section does, standing at `at`;
    // kinematic unless `moving`, so that distances stay as the test sets them.
    Enemy* MakeEnemy(const std::string& templatePath, glm::vec3 at, bool moving = false) {
        Enemy* original = engine.GetAssets().LoadTemplate<Enemy>(templatePath);
        if (!original) return nullptr;
        Enemy* enemy = engine.Instantiate(original, sectionObject->transform());
        enemy->Setup(logic);
        enemy->transform()->SetPosition(at);
        if (!moving) enemy->GetComponent<engine::Rigidbody>()->isKinematic = true;
        return enemy;
    }

    void Frame() { engine.Tick(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    float Now() const { return float(engine.Time().time); }
};

}  // namespace game_test
