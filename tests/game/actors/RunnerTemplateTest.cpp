// The shipped runner template on boxes standing in for the ground: it swims through
// water, climbs onto the land ahead of it and runs on at land speed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/Assets.h"
#include "game/actors/FollowPoints.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/ObstacleClimber.h"
#include "game/actors/RunnerAlly.h"
#include "game/actors/SpeedManager.h"

namespace {

// Builds a small world out of boxes and a copy of the runner template, and captures the log so
// that a test can demand a run without errors.
struct RunnerTemplate : ::testing::Test {
    engine::Engine engine;
    engine::LogCapture log;

    // A ground box on the "Pathfinding" layer whose top is at `top`.
    void Ground(float minX, float maxX, float top) {
        engine::GameObject* box = engine.CreateGameObject("Ground");
        box->SetActive(false);
        box->layer = engine::Layers::NameToLayer("Pathfinding");
        // The box is 2 high, so its centre lies 1 below its top: a top of -1.5 puts the centre at
        // -2.5.
        box->transform()->SetPosition({(minX + maxX) / 2, top - 1, 0});
        box->AddComponent<engine::BoxCollider>()->size = {maxX - minX, 2, 20};
        box->SetActive(true);
    }
    RunnerAlly* Spawn(const glm::vec3& at) {
        engine::GameObject* prototype = engine.GetAssets().LoadTemplate("templates/runner.json");
        // Null tells the caller that loading failed; the swimming test then prints the last asset
        // error.
        if (!prototype) return nullptr;
        engine::GameObject* copy = engine.Instantiate(*prototype);
        copy->transform()->SetPosition(at);
        return copy->GetComponent<RunnerAlly>();
    }
};

TEST_F(RunnerTemplate, SwimsToTheLandClimbsOntoItAndRunsOnAtLandSpeed) {
    Ground(-10, 5, -1.5f);  // unpainted ground: water
    Ground(5, 40, 0);       // fully painted land
    RunnerAlly* runner = Spawn({0, -1.5f, 0});
    ASSERT_NE(runner, nullptr) << engine.GetAssets().Errors().back();
    FollowPoints* follow = runner->followPoints.Get();
    ASSERT_NE(follow, nullptr);
    auto* climber = runner->GetComponent<ObstacleClimber>();
    ASSERT_NE(climber, nullptr);
    ASSERT_NE(runner->speedManager.Get(), nullptr);
    // References inside the copied template must lead to the right components: follower and
    // climber share one stop queue, the forward and downward detections are two separate objects,
    // and the runner reads the downward one.
    EXPECT_EQ(follow->stopQueue.Get(), climber->stopQueue.Get());
    EXPECT_NE(climber->groundForwardDetection.Get(), climber->groundUnderDetection.Get());
    EXPECT_EQ(runner->groundDetection.Get(), climber->groundUnderDetection.Get());

    follow->positions = std::make_shared<PathPoints>(PathPoints{{30, 0, 0}});
    engine.RunFor(0.5);
    EXPECT_EQ(runner->groundDetection->currentType, GroundTypeDetection::Type::Water);
    EXPECT_FLOAT_EQ(follow->speed, runner->speedManager->speedOnWater);
    EXPECT_TRUE(runner->anim->GetBool("IsInWater"));

    // The climbing flag drops again when the climb ends, so it is latched here. The landing is the
    // first frame after a climb that finds solid ground underfoot; -1 means not yet, and 600
    // frames bound the wait.
    bool climbed = false;
    double landedAt = -1;
    for (int frame = 0; frame < 600 && landedAt < 0; ++frame) {
        engine.Tick();
        climbed = climbed || climber->isOvercoming;
        if (climbed && !climber->isOvercoming &&
            runner->groundDetection->currentType == GroundTypeDetection::Type::Solid)
            landedAt = engine.Time().time;
    }
    ASSERT_TRUE(climbed);
    ASSERT_GE(landedAt, 0) << "never stood on the land after climbing";
    const glm::vec3 onLand = runner->transform()->position();
    // The land begins at x = 5; the limit leaves half a unit for a body whose centre has not quite
    // passed the edge.
    EXPECT_GT(onLand.x, 4.5f);
    EXPECT_NEAR(onLand.y, 0, 0.25f);

    engine.RunFor(0.5);
    EXPECT_FLOAT_EQ(follow->speed, runner->speedManager->speedOnSolid);
    EXPECT_FALSE(runner->anim->GetBool("IsInWater"));
    // Half a second at land speed, give or take the start.
    EXPECT_NEAR(runner->transform()->position().x - onLand.x, 0.5f * follow->speed, 1.5f);
    engine.RunFor(2);
    // The follower halts short of the route's end by its stop distance, so that is the gap to
    // expect, measured without height.
    EXPECT_NEAR(FollowPoints::DistanceXZ(runner->transform()->position(), {30, 0, 0}), follow->stopDistance,
                0.35f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(RunnerTemplate, ADeadRunnersBodyIsRemovedAfterItsDelay) {
    Ground(-10, 10, 0);
    RunnerAlly* runner = Spawn({0, 0, 0});
    ASSERT_NE(runner, nullptr);
    engine::Ref<RunnerAlly> ref(runner);
    engine.Tick();
    runner->Die();
    engine.RunFor(runner->delayToRemoveAfterKill * 0.5);
    // This check also guards the next line, which reads the delay through the raw pointer and so
    // needs the runner to exist still.
    ASSERT_NE(ref.Get(), nullptr);
    // Half a delay plus a whole one makes one and a half, well past the removal. Taking the delay
    // from the runner keeps the test right when the template's value changes.
    engine.RunFor(runner->delayToRemoveAfterKill);
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
