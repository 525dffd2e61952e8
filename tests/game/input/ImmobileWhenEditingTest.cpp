#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/input/ImmobileWhenEditing.h"
#include "game/support/PaintWorld.h"

namespace {

TEST(ImmobileWhenEditing, StopsHorizontalMotionOnlyWhileThePlayerPaintsOrErases) {
    game_test::PaintWorld world([](CoreDef& def, PaintableDef&) {
        def.isInputButton = false;
        def.isClampPaintX = false;
    });
    engine::GameObject* runner = world.engine.CreateGameObject("Runner");
    runner->transform()->SetPosition({0, 50, 0});
    auto* body = runner->AddComponent<engine::Rigidbody>();
    auto* immobile = runner->AddComponent<ImmobileWhenEditing>();
    immobile->body = body;

    // Sets the velocity, then runs frames until one physics step has run: at the slowed time
    // scale of a stroke a frame may hold no step at all.
    auto stepWithVelocity = [&] {
        body->SetVelocity({3, 0, -2});
        const double before = world.engine.Time().fixedTime;
        for (int i = 0; i < 100 && world.engine.Time().fixedTime == before; ++i) world.engine.Tick();
        return body->velocity();
    };
    EXPECT_NEAR(stepWithVelocity().x, 3, 1e-4);  // inert before Setup
    immobile->Setup(world.player);
    EXPECT_NEAR(stepWithVelocity().x, 3, 1e-4);  // no stroke

    world.PointAt(25, 5);  // water: an erasing stroke
    world.player->InputDown({});
    ASSERT_EQ(world.player->currentInput(), Player::CurrentInput::Unpaint);
    const glm::vec3 v = stepWithVelocity();
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.z, 0);
    EXPECT_LT(v.y, 0);  // still falling
    world.player->InputUp();
    EXPECT_NEAR(stepWithVelocity().z, -2, 1e-4);
}

}  // namespace
