/*
 * Checks the camera from its aim to its motion and its framing. CameraPositionLogic derives a
 * target from the main runner and the end of its route, CamController eases the rig towards that
 * target unless the player is painting, and CameraUtils converts between a camera's distance and
 * the size of its view. The logic and the rig update in engine ticks, so those tests tick before
 * they read a position.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SmoothDamp.h"
#include "game/actors/FollowPoints.h"
#include "game/actors/RunnerAlly.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/input/CamController.h"
#include "game/input/CameraPositionLogic.h"
#include "game/input/CameraUtils.h"
#include "game/level/Section.h"
#include "game/support/PaintWorld.h"

namespace {

TEST(CameraPositionLogic, AimsBetweenTheRunnerAndItsRouteEndWithinTheCorridorAndTenUnitsAhead) {
    const struct {
        glm::vec3 runner, end;
        float offsetX;
        glm::vec3 expected;
        const char* what;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 30}, 0, {0, 0, 10}, "30 ahead: capped at 10"},
        {{0, 0, 0}, {0, 0, 8}, 0, {0, 0, 4}, "8 ahead: the midpoint"},
        {{20, 0, 0}, {25, 0, 4}, 3, {13, 0, 2}, "both right of the corridor: its edge"},
        {{-30, 0, 0}, {4, 0, 0}, 0, {-3, 0, 0}, "x clamped before measuring"},
        {{1, 2, 3}, {1, 2, 3}, 0, {1, 2, 3}, "no route ahead: the runner"},
    };
    for (const auto& c : cases) {
        glm::vec3 t = CameraPositionLogic::TargetBetween(c.runner, c.end, c.offsetX, {-10, 10});
        EXPECT_NEAR(glm::distance(t, c.expected), 0, 1e-4) << c.what;
    }
}

TEST(CameraPositionLogic, FollowsTheSectionsMainRunnerAndKeepsItsTargetWithoutOne) {
    engine::Engine engine;
    engine::GameObject* sectionObject = engine.CreateGameObject("Section");
    auto* section = sectionObject->AddComponent<Section>();
    auto* logic = sectionObject->AddComponent<CameraPositionLogic>();
    logic->section = section;
    engine::GameObject* runnerObject = engine.CreateGameObject("Runner");
    runnerObject->transform()->SetPosition({25, 0, 0});
    auto* runner = runnerObject->AddComponent<RunnerAlly>();
    runner->followPoints = runnerObject->AddComponent<FollowPoints>();
    // The last point counts as the route's end. Runner and end both clamp to x 10, the midpoint is
    // 15 ahead, and the cap brings it back to z 10.
    runner->followPoints->positions = std::make_shared<PathPoints>(PathPoints{{5, 0, 10}, {30, 0, 30}});
    section->runnersAllyLogic = engine.CreateGameObject("Logic")->AddComponent<RunnersAllyLogic>();
    section->runnersAllyLogic->mainRunner = runner;
    engine.Tick();
    EXPECT_NEAR(glm::distance(logic->cameraPosition(), glm::vec3(10, 0, 10)), 0, 1e-4);
    section->runnersAllyLogic->mainRunner = nullptr;
    // The move makes a stale read visible: a target still computed from this runner would no
    // longer be (10, 0, 10).
    runnerObject->transform()->SetPosition({0, 0, 0});
    engine.Tick();
    EXPECT_NEAR(glm::distance(logic->cameraPosition(), glm::vec3(10, 0, 10)), 0, 1e-4);
}

TEST(CamController, EasesTowardsTheTargetButHoldsStillWhileAStrokePaintsAndResumesWithItsVelocity) {
    game_test::PaintWorld world([](CoreDef& def, PaintableDef&) {
        def.isInputButton = false;
        def.isClampPaintX = false;
    });
    // The press further down lands on this disc, and with isInputButton off the ground under the
    // press decides the stroke, so it paints instead of erasing.
    world.PaintDisc(5, 5, 4);
    world.engine.Tick();
    auto* logic =
        world.section->gameObject()->AddComponent<CameraPositionLogic>();  // no runner: target (0, 0, 0)
    engine::GameObject* rigObject = world.engine.CreateGameObject("Rig");
    rigObject->transform()->SetPosition({10, 0, 0});
    auto* rig = rigObject->AddComponent<CamController>();
    rig->Setup(logic, world.player);

    world.engine.Tick();
    const float eased = rigObject->transform()->position().x;
    EXPECT_LT(eased, 10);
    EXPECT_GT(eased, 0);

    world.PointAt(5, 5);
    world.player->InputDown({});
    ASSERT_EQ(world.player->currentInput(), Player::CurrentInput::Paint);
    // Taken after the press with no tick between, so it is the exact pose the stroke has to
    // preserve.
    const glm::vec3 held = rigObject->transform()->position();
    const glm::vec3 velocity = rig->posVelocity;
    for (int i = 0; i < 10; ++i) world.engine.Tick();
    EXPECT_EQ(rigObject->transform()->position(), held);
    // The velocity must survive the stroke too. Were it cleared, the rig would start again from
    // rest on release instead of carrying on.
    EXPECT_EQ(rig->posVelocity, velocity);

    world.player->InputUp();
    world.engine.Tick();
    // The smoothing goes on from where the rig stood, with the velocity it had.
    glm::vec3 v = velocity;
    // Repeats the one smoothing step of the tick above, so it needs that frame's deltaTime.
    // SmoothDamp updates the velocity it is given, hence the copy in v.
    const glm::vec3 expected = engine::SmoothDamp(held, logic->cameraPosition(), v, rig->smoothTime,
                                                  engine::kNoSpeedLimit, world.engine.Time().deltaTime);
    // Makes sure the expected step really moves; otherwise a rig that stayed held could pass the
    // comparison below.
    EXPECT_LT(expected.x, held.x);
    EXPECT_NEAR(glm::distance(rigObject->transform()->position(), expected), 0, 1e-5);
}

TEST(CameraUtils, TheCameraZForAFrustumWidthGivesThatWidthBack) {
    engine::Engine engine;
    engine::GameObject* go = engine.CreateGameObject("Camera");
    go->transform()->SetPosition({0, 4, -20});
    auto* cam = go->AddComponent<engine::Camera>();
    // At 90 degrees half the view's height equals the distance: 20 units from z -20 to z 0, so 40
    // in all. Around the camera's y of 4 that puts the edges at 24 and -16.
    cam->fieldOfView = 90;
    EXPECT_NEAR(CameraUtils::GetFrustumHeightAtZ(*cam, 0), 40, 1e-3);  // tan 45° = 1
    const CamBounds bounds = CameraUtils::GetCamBounds(*cam, 0);
    EXPECT_NEAR(bounds.top, 24, 1e-3);
    EXPECT_NEAR(bounds.bottom, -16, 1e-3);
    // The width is the height times the aspect ratio, so the camera has to stand 15 / aspect in
    // front of z 10.
    const float z = CameraUtils::GetCamZForFrustumWidthAtZ(*cam, 10, 30);
    go->transform()->SetPosition({0, 4, z});
    // Pins the side: the camera must stay on the lower z side of the plane it frames.
    EXPECT_LT(z, 10);
    EXPECT_NEAR(CameraUtils::GetFrustumWidthAtZ(*cam, 10), 30, 1e-3);
}

}  // namespace
