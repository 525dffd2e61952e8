/*
 * Runs a real engine past the removal times of several objects and sees through a reference
 * whether each object is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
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
        // The clock stands near 0.4 here and near 0.7 after the second run, so a time of 0.5 falls
        // between the two checks.
        engine.RunFor(0.4);
        EXPECT_NE(body.Get(), nullptr) << "time " << c.at;
        engine.RunFor(0.3);
        EXPECT_EQ(body.Get() == nullptr, c.removed) << "time " << c.at;
    }
}

}  // namespace
