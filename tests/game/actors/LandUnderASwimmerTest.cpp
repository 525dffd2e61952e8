// Land painted under runners and enemies of the shipped templates while they swim: the
// ground rises under them in one stroke, and they end standing on top of it, not buried in it.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/reflect/Assets.h"
#include "game/actors/Enemy.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/RunnerAlly.h"
#include "game/support/PaintWorld.h"

namespace {

TEST(LandUnderASwimmer, RunnersAndEnemiesStandOnLandPaintedUnderThem) {
    for (const char* name :
         {"templates/runner.json", "templates/enemy.json", "templates/enemy_direct.json"}) {
        SCOPED_TRACE(name);
        game_test::PaintWorld world;
        engine::GameObject* prototype = world.engine.GetAssets().LoadTemplate(name);
        ASSERT_NE(prototype, nullptr);
        engine::GameObject* body = world.engine.Instantiate(*prototype, world.section->transform());
        const float low = -world.paintableDef.maxHeight;
        world.PaintDisc(12, 5, 1);  // a tile of ground under the water where the body swims
        body->transform()->SetPosition({17, low + 0.2f, 5});
        world.engine.RunFor(0.5);
        auto* detection = body->GetComponentInChildren<GroundTypeDetection>();
        ASSERT_NE(detection, nullptr);
        EXPECT_EQ(detection->currentType, GroundTypeDetection::Type::Water);
        EXPECT_LT(body->transform()->position().y, low + 1.5f);  // on the bottom, under the water

        world.PaintDisc(17, 5, 4);
        world.engine.RunFor(1.5);
        EXPECT_EQ(detection->currentType, GroundTypeDetection::Type::Solid);
        EXPECT_NEAR(body->transform()->position().y, 0, 0.3f);
    }
}

}  // namespace
