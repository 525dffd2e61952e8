#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/actors/RandomMover.h"
#include "game/actors/RemoveAfterTime.h"

namespace {

TEST(RemoveAfterTime, RemovesOnlyOnceGameTimePassesAPositiveTime) {
    const struct {
        float at;
        bool removed;
    } cases[] = {{-1, false}, {0, false}, {0.5f, true}};
    for (const auto& c : cases) {
        engine::Engine engine;
        auto* remover = engine.CreateGameObject("Body")->AddComponent<RemoveAfterTime>();
        remover->timeToremove = c.at;
        engine::Ref<engine::GameObject> body = remover->gameObject();
        engine.RunFor(0.4);
        EXPECT_NE(body.Get(), nullptr) << "time " << c.at;
        engine.RunFor(0.3);
        EXPECT_EQ(body.Get() == nullptr, c.removed) << "time " << c.at;
    }
}

TEST(RandomMover, AWandererOutsideItsCircleHeadsStraightBackAtFullSpeed) {
    engine::Engine engine;
    auto* mover = engine.CreateGameObject("Holder")->AddComponent<RandomMover>();
    engine::GameObject* wanderer = engine.CreateGameObject("Wanderer");
    wanderer->transform()->SetPosition({30, 0, 40});  // 50 away, radius 10
    mover->toMove = wanderer->transform();
    engine.Tick();
    EXPECT_NEAR(mover->direction.x, -0.6f, 1e-5);
    EXPECT_NEAR(mover->direction.y, -0.8f, 1e-5);
    const float step = engine.Time().deltaTime * mover->speed;
    EXPECT_NEAR(glm::length(wanderer->transform()->position()), 50 - step, 1e-3);
    EXPECT_FLOAT_EQ(wanderer->transform()->position().y, 0);
}

TEST(RandomMover, InsideItsCircleItTakesARandomHeadingShorterThanOne) {
    engine::Engine engine;
    auto* mover = engine.CreateGameObject("Holder")->AddComponent<RandomMover>();
    mover->toMove = engine.CreateGameObject("Wanderer")->transform();
    glm::vec2 first{0};
    for (int i = 0; i < 30; ++i) {
        engine.Tick();
        EXPECT_LE(glm::length(mover->direction), 1.0f);
        if (i == 0) first = mover->direction;
        EXPECT_LE(glm::length(mover->toMove->position()), mover->radiusToMove + mover->speed / 30);
    }
    EXPECT_NE(first, mover->direction);  // changed after 0.2 s
}

}  // namespace
