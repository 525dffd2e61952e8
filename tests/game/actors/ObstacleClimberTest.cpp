/*
 * Lets a swimming body climb onto land ahead of it and checks when a climb starts, the path it
 * takes and how it ends. The climber decides from two ground readings, one under the body and one
 * ahead, which the tests write directly. Once started, it holds the stop queue so that normal
 * movement pauses, moves the body along a curve-shaped line to height zero, then releases the
 * queue. The curve is also tested alone, both its evaluation and its reading from JSON.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Assets.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/ObstacleClimber.h"
#include "game/actors/StopQueue.h"

namespace {

using Ground = GroundTypeDetection::Type;

// A kinematic body in the water with two detections whose readings the test sets (they
// are switched off). Each Rig is its own object, so cases do not share a body.
struct Rig {
    engine::Rigidbody* body = nullptr;
    ObstacleClimber* climber = nullptr;
    GroundTypeDetection* under = nullptr;
    GroundTypeDetection* ahead = nullptr;
    StopQueue* queue = nullptr;

    // Sets type and hit point together, since the climber needs Solid to start and the point to
    // judge height and target.
    void LandAhead(const glm::vec3& hit) {
        ahead->currentType = Ground::Solid;
        ahead->info.point = hit;
    }
};

struct Climber : ::testing::Test {
    engine::Engine engine;

    // Builds the object inactive and activates it after all references are set. A detection reads
    // Solid by default, so the one under the body is set to Water; otherwise no climb could begin.
    Rig MakeRig(const glm::vec3& at) {
        Rig rig;
        engine::GameObject* go = engine.CreateGameObject("Runner");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        rig.body = go->AddComponent<engine::Rigidbody>();
        rig.body->isKinematic = true;
        rig.queue = go->AddComponent<StopQueue>();
        rig.under = go->AddComponent<GroundTypeDetection>();
        rig.ahead = go->AddComponent<GroundTypeDetection>();
        rig.under->SetEnabled(false);
        rig.ahead->SetEnabled(false);
        rig.under->currentType = Ground::Water;
        rig.climber = go->AddComponent<ObstacleClimber>();
        rig.climber->body = rig.body;
        rig.climber->groundUnderDetection = rig.under;
        rig.climber->groundForwardDetection = rig.ahead;
        rig.climber->stopQueue = rig.queue;
        // Rises to 1.5 at half time and settles at 1, so the body swings above its final height
        // before landing on it.
        rig.climber->movementOvercomeCurve.keys = {{0, 0}, {0.5f, 1.5f}, {1, 1}};
        go->SetActive(true);
        return rig;
    }
};

// What counts is the height of the land relative to the body: from -3 to 0 and from -1 to 2 are
// both exactly 3 and allowed, while 3.001 is refused. Land lower than the body is accepted as
// well, as with -10. The stop queue must agree with the climbing state in each case.
TEST_F(Climber, ClimbsLandAtMostThreeUnitsAboveTheBodyOnly) {
    const struct {
        float bodyHeight, landHeight;
        bool climbs;
    } cases[] = {{-3, 0, true}, {-3, 0.001f, false}, {-3, -10, true}, {-1, 2, true}, {-1, 2.01f, false}};
    float x = 0;
    for (const auto& c : cases) {
        x += 20;  // rigs far apart
        Rig rig = MakeRig({x, c.bodyHeight, 0});
        rig.LandAhead({x + 4, c.landHeight, 0});
        engine.Tick();
        EXPECT_EQ(rig.climber->isOvercoming, c.climbs)
            << "body at " << c.bodyHeight << ", land at " << c.landHeight;
        EXPECT_EQ(rig.queue->IsStopped(), c.climbs)
            << "body at " << c.bodyHeight << ", land at " << c.landHeight;
    }
}

// The land is 2 above the body and would be climbed from water, so the Solid reading underneath is
// what prevents it. In the second half the reading ahead is Water, which offers nothing to climb.
TEST_F(Climber, OnLandOrWithNoLandAheadNothingStarts) {
    Rig rig = MakeRig({0, -3, 0});
    rig.LandAhead({4, -1, 0});
    rig.under->currentType = Ground::Solid;
    engine.Tick();
    EXPECT_FALSE(rig.climber->isOvercoming);
    rig.under->currentType = Ground::Unknown;
    rig.ahead->currentType = Ground::Water;
    engine.Tick();
    EXPECT_FALSE(rig.climber->isOvercoming);
}

// The hit supplies x and z of the target, while its height is replaced by 0. The hit at 2 is
// exactly 3 above the body, so the climb is still allowed. The length of √17, about 4.12, at 5 per
// second gives about 0.82 s.
TEST_F(Climber, AClimbRunsInAStraightLineShapedByTheCurveAndEndsAtHeightZero) {
    Rig rig = MakeRig({0, -1, 0});
    rig.LandAhead({4, 2, 0});  // the hit is at 2, the climb still ends at 0
    engine.Tick();
    ASSERT_TRUE(rig.climber->isOvercoming);
    EXPECT_EQ(rig.climber->targetOvercomePosition, glm::vec3(4, 0, 0));
    const float duration = std::sqrt(4.0f * 4 + 1 * 1) / 5;  // (0, -1, 0) to (4, 0, 0) at 5 per second
    EXPECT_FLOAT_EQ(rig.climber->timeToOvercomeCurrent, duration);
    EXPECT_TRUE(rig.climber->GetIsOverComing());

    // Half way: x at half of 4, height at start + 1 × 1.5 (the curve overshoots). The
    // body's position is where the climb last moved it; a frame advances t by about 0.02.
    engine.RunFor(duration / 2);
    const glm::vec3 mid = rig.body->position();
    EXPECT_NEAR(mid.x, 2, 0.1f);
    EXPECT_NEAR(mid.y, -1 + 1 * 1.5f, 0.1f);
    EXPECT_NEAR(mid.z, 0, 1e-4);

    // The extra 0.1 s covers the rounding of the run to whole frames, so the climb has surely
    // finished.
    engine.RunFor(duration / 2 + 0.1);
    EXPECT_FALSE(rig.climber->isOvercoming);
    // The stopper has to be gone after the climb, or the body would stay halted on land.
    EXPECT_TRUE(rig.queue->stoppers.empty());
    const glm::vec3 end = rig.body->position();
    EXPECT_NEAR(end.y, 0, 1e-4);
    EXPECT_NEAR(end.x, 4, 5 * engine.Time().deltaTime + 1e-3);  // at most one frame past
}

// Without keys the curve yields 0. Between keys it interpolates: at 0.75, midway from 2 to 1, it
// gives 1.5. Before the first key and after the last, the end values hold.
TEST(HeightCurve, EvaluatesLinearlyBetweenKeysAndHoldsBeyondThem) {
    HeightCurve curve;
    EXPECT_EQ(curve.Evaluate(0.5f), 0);
    curve.keys = {{0, 0}, {0.5f, 2}, {1, 1}};
    const struct {
        float t, v;
    } cases[] = {{-1, 0}, {0, 0}, {0.25f, 1}, {0.5f, 2}, {0.75f, 1.5f}, {1, 1}, {3, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.v) << c.t;
}

// Two keys at the same time are refused, as interpolating between them would divide by zero. A key
// with one number and a value that is not a list fail too. Failure must show both in the return
// value and in the context.
TEST(HeightCurve, ReadsKeysFromDataAndRejectsBadOnes) {
    engine::Engine engine;
    const struct {
        const char* json;
        bool ok;
    } cases[] = {
        {"[[0, 0], [1, 1]]", true}, {"[[0, 0], [0, 1]]", false}, {"[[0, 0], [1]]", false}, {"{}", false}};
    for (const auto& c : cases) {
        HeightCurve curve;
        // A new context for each case keeps an earlier error from marking a good input as failed.
        engine::ReadContext ctx;
        EXPECT_EQ(engine::ValueTraits<HeightCurve>::Read(curve, engine::Json::parse(c.json), ctx), c.ok)
            << c.json;
        EXPECT_EQ(ctx.ok(), c.ok) << c.json;
    }
}

}  // namespace
