/*
 * Checks how a runner's body climbs out of the water onto land, and the height curve that shapes
 * the climb. The fixture wires a climber to a body, a stop queue and two ground detections; a test
 * writes the readings, ticks the engine and watches the climb flag, the queue and the body's
 * position. The curve is also tested by itself, for evaluation between and beyond its keys and for
 * reading them from data.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Assets.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/ObstacleClimber.h"
#include "game/gates/StopQueue.h"

namespace {

using Ground = GroundTypeDetection::Type;

// A kinematic body in the water at y = -3 with two detections whose readings the test
// sets (they are switched off).
struct Climber : ::testing::Test {
    engine::Engine engine;
    engine::Rigidbody* body = nullptr;
    ObstacleClimber* climber = nullptr;
    GroundTypeDetection* under = nullptr;
    GroundTypeDetection* ahead = nullptr;
    StopQueue* queue = nullptr;

    Climber() {
        engine::GameObject* go = engine.CreateGameObject("Runner");
        // Kept inactive until the references, readings and curve are in place, so no component
        // becomes active half wired.
        go->SetActive(false);
        go->transform()->SetPosition({0, -3, 0});
        body = go->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        queue = go->AddComponent<StopQueue>();
        under = go->AddComponent<GroundTypeDetection>();
        ahead = go->AddComponent<GroundTypeDetection>();
        under->SetEnabled(false);
        ahead->SetEnabled(false);
        under->currentType = Ground::Water;
        climber = go->AddComponent<ObstacleClimber>();
        climber->body = body;
        climber->groundUnderDetection = under;
        climber->groundForwardDetection = ahead;
        climber->stopQueue = queue;
        // Keys are pairs of time and value. The curve peaks at 1.5 half way and must finish at 1
        // for the body to arrive exactly at the target height.
        climber->movementOvercomeCurve.keys = {{0, 0}, {0.5f, 1.5f}, {1, 1}};
        go->SetActive(true);
    }
    void LandAhead(float height, float x = 4) {
        ahead->currentType = Ground::Solid;
        ahead->info.point = {x, height, 0};
    }
};

TEST_F(Climber, ClimbsLandAtMostThreeUnitsAboveTheBodyOnly) {
    const struct {
        float landHeight;
        bool climbs;
    } cases[] = {{0.0f, true}, {0.001f, false}, {-10, true}};  // body at -3: exactly 3 above, a bit more, lower
    for (const auto& c : cases) {
        LandAhead(c.landHeight);
        engine.Tick();
        EXPECT_EQ(climber->isOvercoming, c.climbs) << "land at " << c.landHeight;
        EXPECT_EQ(queue->IsStopped(), c.climbs) << "land at " << c.landHeight;
        // From (0, -3, 0) to (4, 0, 0) is 5 units, one second at 5 per second, so three seconds
        // leave ample room.
        engine.RunFor(3);  // any climb ends
        ASSERT_FALSE(climber->isOvercoming);
        // The reading goes back to water before the body returns to -3; with land still at 0
        // ahead, the extra tick would start another climb and spoil the next case.
        ahead->currentType = Ground::Water;
        body->transform()->SetPosition({0, -3, 0});
        engine.Tick();
    }
}

TEST_F(Climber, OnLandOrWithNoLandAheadNothingStarts) {
    // Land at -1 is 2 above the body, within the limit of 3, so only the solid ground underneath
    // holds the climb back.
    LandAhead(-1);
    under->currentType = Ground::Solid;
    engine.Tick();
    EXPECT_FALSE(climber->isOvercoming);
    under->currentType = Ground::Unknown;
    ahead->currentType = Ground::Water;
    engine.Tick();
    EXPECT_FALSE(climber->isOvercoming);
}

TEST_F(Climber, AClimbRunsInAStraightLineShapedByTheCurveAndEndsAtHeightZero) {
    LandAhead(2, 4);  // the hit is at 2, the climb still ends at 0
    engine.Tick();
    ASSERT_TRUE(climber->isOvercoming);
    EXPECT_EQ(climber->targetOvercomePosition, glm::vec3(4, 0, 0));
    EXPECT_FLOAT_EQ(climber->timeToOvercomeCurrent, 1.0f);  // 5 units at 5 per second
    EXPECT_TRUE(climber->GetIsOverComing());

    // Half way: x at half of 4, height at start + 3 × 1.5 (the curve overshoots).
    engine.RunFor(0.5 - engine.Time().deltaTime);
    engine.Tick();
    // Timing that is off by a frame shows more in height than in x: the curve rises 1.5 in half a
    // second over 3 units, 9 units per second against 4 along x, so the height has the wider
    // tolerance.
    const glm::vec3 mid = body->transform()->position();
    EXPECT_NEAR(mid.x, 2, 0.1f);
    EXPECT_NEAR(mid.y, -3 + 3 * 1.5f, 0.3f);

    // Brings the total to about 1.1 seconds, just past the one-second climb.
    engine.RunFor(0.6);
    EXPECT_FALSE(climber->isOvercoming);
    // The climber must take its own stopper off the queue at the end, or the runner would stay
    // stopped.
    EXPECT_TRUE(queue->stoppers.empty());
    const glm::vec3 end = body->transform()->position();
    EXPECT_NEAR(end.y, 0, 1e-4);
    EXPECT_NEAR(end.x, 4, 5 * engine.Time().deltaTime + 1e-3);  // at most one frame past
}

// A curve without keys gives 0. At 0.25, half way from (0, 0) to (0.5, 2), the value is 1; at
// 0.75, half way from 2 down to 1, it is 1.5.
TEST(HeightCurve, EvaluatesLinearlyBetweenKeysAndHoldsBeyondThem) {
    HeightCurve curve;
    EXPECT_EQ(curve.Evaluate(0.5f), 0);
    curve.keys = {{0, 0}, {0.5f, 2}, {1, 1}};
    const struct {
        float t, v;
    } cases[] = {{-1, 0}, {0, 0}, {0.25f, 1}, {0.5f, 2}, {0.75f, 1.5f}, {1, 1}, {3, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.v) << c.t;
}

// Rejected are two keys at the same time, a key lacking its value, and data that is not an array.
TEST(HeightCurve, ReadsKeysFromDataAndRejectsBadOnes) {
    engine::Engine engine;
    const struct {
        const char* json;
        bool ok;
    } cases[] = {{"[[0, 0], [1, 1]]", true},
                 {"[[0, 0], [0, 1]]", false},
                 {"[[0, 0], [1]]", false},
                 {"{}", false}};
    for (const auto& c : cases) {
        HeightCurve curve;
        // A fresh context for each case keeps one case's error from failing the next; the return
        // value and the context must agree.
        engine::ReadContext ctx;
        EXPECT_EQ(engine::ValueTraits<HeightCurve>::Read(curve, engine::Json::parse(c.json), ctx), c.ok) << c.json;
        EXPECT_EQ(ctx.ok(), c.ok) << c.json;
    }
}

}  // namespace
