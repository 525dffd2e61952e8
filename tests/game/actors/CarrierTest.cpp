#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Rigidbody.h"
#include "game/actors/Enemy.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/RunnerAlly.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/actors/SpawnWhenReachGround.h"
#include "game/actors/SpeedManager.h"
#include "game/actors/StopQueue.h"
#include "game/support/PaintWorld.h"

namespace {

using game_test::PaintWorld;

// The real ground: water tiles (x 0..30, z −10..10) in front of a painted shore (from
// z ≈ 9), a main runner standing on the land and a carrier from its template in the
// water, heading for the runner along +z.
struct CarrierWorld : ::testing::Test {
    PaintWorld world;
    engine::GameObject* sectionObject = nullptr;
    RunnersAllyLogic* logic = nullptr;
    RunnerAlly* main = nullptr;
    Enemy* carrierEnemy = nullptr;
    SpawnWhenReachGround* carrier = nullptr;

    CarrierWorld() {
        for (float x = 1; x < 30; x += 2)
            for (float z = -9; z < 10; z += 2)
                world.ground->ApplyPaint({x, 0, z}, 1.5f, Player::kUnpaintColor);
        world.PaintDisc(15, 16, 7);

        sectionObject = world.engine.CreateGameObject("Section", world.root->transform());
        logic = sectionObject->AddComponent<RunnersAllyLogic>();
        engine::GameObject* runner = world.engine.CreateGameObject("Main", sectionObject->transform());
        runner->transform()->SetPosition({15, 0, 16});
        runner->AddComponent<engine::Rigidbody>()->isKinematic = true;
        main = runner->AddComponent<RunnerAlly>();
        logic->mainRunner = main;

        engine::GameObject* original = world.engine.GetAssets().LoadTemplate("templates/carrier.json");
        carrierEnemy = world.engine.Instantiate(original->GetComponent<Enemy>(), sectionObject->transform());
        carrierEnemy->transform()->SetPosition({15, -world.paintableDef.maxHeight + 0.1f, -4});
        carrier = carrierEnemy->GetComponent<SpawnWhenReachGround>();
        carrierEnemy->Setup(logic);
    }

    std::vector<Enemy*> Enemies() const { return sectionObject->GetComponentsInChildren<Enemy>(); }

    // Frames until the carrier fires (false after `seconds` of game time).
    bool UntilLanded(double seconds = 8) {
        for (int i = 0; i < int(seconds * 60) && carrier->enabled(); ++i) world.engine.Tick();
        return !carrier->enabled();
    }
};

TEST_F(CarrierWorld, OnReachingTheShoreItStopsForGoodAndReleasesThreeHuntersInItsFormationFacingItsWay) {
    ASSERT_EQ(carrier->runnersAllyLogic.Get(), logic);  // handed on by the carrier's own set-up
    GroundTypeDetection* ahead = carrier->groundForwardDetection.Get();
    ASSERT_TRUE(UntilLanded());
    EXPECT_FALSE(ahead->enabled());
    EXPECT_FALSE(carrierEnemy->enabled());
    EXPECT_EQ(carrier->speedManager->speedOnSolid, 0);
    EXPECT_EQ(carrier->speedManager->speedOnWater, 0);
    // The carrier drove through the water: it is still in it, short of the shore.
    const glm::vec3 stopped = carrierEnemy->transform()->position();
    EXPECT_LT(stopped.y, -1);
    EXPECT_GT(stopped.z, 0);

    const std::vector<Enemy*> all = Enemies();
    ASSERT_EQ(all.size(), 4u);
    const glm::quat facing = carrierEnemy->transform()->rotation();
    const glm::vec3 forward = carrierEnemy->transform()->forward();
    const glm::vec3 right = carrierEnemy->transform()->right();
    EXPECT_GT(forward.z, 0.95f);  // it was heading for the runner
    const engine::Transform* anchor = carrier->positionsForSpawn->transform();
    // The anchor rides 7.5 ahead at the height of the land, where the released stand.
    EXPECT_NEAR(glm::distance(anchor->position(), stopped + forward * 7.5f + glm::vec3(0, 6.6f, 0)), 0,
                1e-3f);
    const float across[] = {0, -1.5f, 1.5f};  // the formation's row of three, centre first
    for (size_t i = 0; i < 3; ++i) {
        Enemy* released = all[i + 1];
        EXPECT_EQ(released->transform()->parent(), sectionObject->transform());
        EXPECT_EQ(released->targetsList.Get(), logic) << i;
        EXPECT_TRUE(released->enabled()) << i;
        EXPECT_NEAR(std::fabs(glm::dot(released->transform()->rotation(), facing)), 1, 1e-5f) << i;
        const glm::vec3 expected = anchor->position() + right * across[i];
        EXPECT_NEAR(glm::distance(released->transform()->position(), expected), 0, 1e-3f) << i;
    }

    // The released hunt the carrier's runners; the carrier, stopped within a physics step's
    // travel, no longer does.
    bool hunted = false;
    for (int i = 0; i < 120 && main->state == RunnerAlly::State::Alive; ++i) {
        world.engine.Tick();
        for (size_t k = 1; k < all.size(); ++k) hunted = hunted || all[k]->target.Get() == main;
        EXPECT_FALSE(carrierEnemy->HasTarget() && carrierEnemy->target.Get() != main);
    }
    EXPECT_TRUE(hunted);
    EXPECT_EQ(main->state, RunnerAlly::State::Dead);
    EXPECT_LT(FollowPoints::DistanceXZ(carrierEnemy->transform()->position(), stopped), 4 * 0.02f + 1e-3f);
}

TEST_F(CarrierWorld, WithNothingToReleaseItStillStopsAndDisablesItselfButKeepsHunting) {
    carrier->prefabToSpawn.clear();
    ASSERT_TRUE(UntilLanded());
    EXPECT_EQ(carrier->speedManager->speedOnSolid, 0);
    EXPECT_EQ(carrier->speedManager->speedOnWater, 0);
    EXPECT_FALSE(carrier->groundForwardDetection->enabled());
    EXPECT_TRUE(carrierEnemy->enabled());
    EXPECT_EQ(Enemies().size(), 1u);
    world.engine.RunFor(0.5);
    EXPECT_EQ(carrierEnemy->target.Get(), main);
}

}  // namespace
