#pragma once
// The paint field made playable for the gates' tests: the core game started with the
// player as its input listener behind the input controller (the real input path), the
// section's runners' logic with one waypoint, and runners made in code on kinematic
// bodies (they stay where they are put or appear).
#include <glm/glm.hpp>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/FollowPoints.h"
#include "game/actors/RunnerAlly.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/actors/StopQueue.h"
#include "game/support/PaintWorld.h"

namespace game_test {

struct PlayedField {
    // The mode buttons choose paint or erase (PaintMode, UnpaintMode); painting is not clamped.
    PaintWorld world{[](CoreDef& def, PaintableDef&) {
        def.isInputButton = true;
        def.isClampPaintX = false;
    }};
    RunnersAllyLogic* logic = nullptr;
    engine::GameObject* runnerTemplate = nullptr;  // also the tuning's runnerAllyPrefab

    explicit PlayedField(glm::vec3 waypoint) {
        engine::Engine& e = world.engine;
        world.StartCoreGame();

        runnerTemplate = e.CreateGameObject("Runner", e.PrototypeRoot());
        auto* body = runnerTemplate->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        runnerTemplate->AddComponent<engine::CapsuleCollider>()->center = {0, 1, 0};
        auto* follow = runnerTemplate->AddComponent<FollowPoints>();
        follow->body = body;
        follow->stopQueue = runnerTemplate->AddComponent<StopQueue>();
        runnerTemplate->AddComponent<RunnerAlly>()->followPoints = follow;
        world.def.runnerAllyPrefab = runnerTemplate;

        engine::GameObject* sectionObject = world.section->gameObject();
        logic = sectionObject->AddComponent<RunnersAllyLogic>();
        logic->section = world.section;
        logic->stopMainRunner = sectionObject->AddComponent<StopQueue>();
        engine::GameObject* w = e.CreateGameObject("Waypoint", sectionObject->transform());
        w->transform()->SetPosition(waypoint);
        world.section->path.push_back(w->transform());
    }

    // A runner of the section, standing at `at`.
    RunnerAlly* Runner(glm::vec3 at) {
        RunnerAlly* r =
            world.engine.Instantiate(*runnerTemplate, world.section->transform())->GetComponent<RunnerAlly>();
        r->transform()->SetPosition(at);
        return r;
    }
};

}  // namespace game_test
