/*
 * Moves a weightless body along a list of points, one physics step at a time, and checks which
 * points are consumed and what velocity results. The fixture wires a FollowPoints to a Rigidbody
 * and a StopQueue; a test replaces the route, steps the engine and reads back the remaining
 * points, which the follower removes from the same list. Steps are exactly one fixed time step
 * long, so a check after one step sees one decision of the follower.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/actors/FollowPoints.h"
#include "game/actors/StopQueue.h"

namespace {

// A switch that a test can flip, bound to the stop queue as a predicate to hold the follower and
// release it later.
struct Hold final : engine::Component {
    bool on = true;
    bool IsOn() { return on; }
    template <class R>
    static void Reflect(R&) {}
};

// A floating body (no gravity, nothing to touch) driven by a follower.
struct Follower : ::testing::Test {
    engine::Engine engine;
    engine::Rigidbody* body = nullptr;
    FollowPoints* follow = nullptr;
    StopQueue* queue = nullptr;

    // The object stays inactive until body, queue and speed are set, so the components become
    // active fully wired.
    Follower() {
        engine::GameObject* go = engine.CreateGameObject("Runner");
        go->SetActive(false);
        body = go->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        go->AddComponent<engine::SphereCollider>();
        queue = go->AddComponent<StopQueue>();
        follow = go->AddComponent<FollowPoints>();
        follow->body = body;
        follow->stopQueue = queue;
        follow->speed = 5;
        go->SetActive(true);
    }
    // Installs a fresh list instead of editing the old one, so leftovers of an earlier route can't
    // affect a case.
    void Route(std::initializer_list<glm::vec3> points) {
        follow->positions = std::make_shared<PathPoints>(points);
    }
    glm::vec3 At() const { return follow->transform()->position(); }
    // Exactly one physics step: a frame as long as the step itself.
    void Step() { engine.Tick(engine.Time().fixedDeltaTime); }
};

// Covering the 8 units to the threshold at speed 5 takes 1.6 s, well within the 4 s run. One step
// of 0.02 s moves 0.1, so the body halts between about 1.9 and 2 from the point.
TEST_F(Follower, ARouteOfOnePointStopsAtTheStopDistance) {
    follow->stopDistance = 2;
    Route({{10, 0, 0}});
    engine.RunFor(4);
    const float left = FollowPoints::DistanceXZ(At(), {10, 0, 0});
    EXPECT_LT(left, 2.0f);
    EXPECT_GT(left, 2.0f - 5 * 0.02f - 1e-3f);  // within one step's travel of the threshold
    EXPECT_TRUE(follow->positions->empty());
    EXPECT_NEAR(glm::length(body->velocity()), 0, 1e-4);
}

// A corner 2.9 away stays although the stop distance is 3, because that distance applies to the
// last point alone. With the last point 2.5 past the corner it is about 2.54 away, so both go in
// one step. The test at 0.55 also shows that reaching is judged before the step's movement of 0.1,
// which would bring it to 0.45.
TEST_F(Follower, CornersArePassedAtHalfAUnitAndTheLastPointAtTheStopDistance) {
    follow->stopDistance = 3;
    // The body stands on the x axis short of a corner at (10, 0, 0); the last point lies
    // `lastZ` beyond the corner.
    const struct {
        float fromCorner;
        float lastZ;
        size_t left;  // points left after one physics step
    } cases[] = {{0.45f, 20, 1}, {0.55f, 20, 2}, {2.9f, 20, 2}, {0.45f, 2.5f, 0}, {0.45f, 3.5f, 1}};
    for (const auto& c : cases) {
        body->transform()->SetPosition({10 - c.fromCorner, 0, 0});
        Route({{10, 0, 0}, {10, 0, c.lastZ}});
        Step();
        EXPECT_EQ(follow->positions->size(), c.left)
            << "at " << c.fromCorner << " from the corner, last at " << c.lastZ;
    }
}

// The points lie 0.1, about 0.22 and 0.3 away. Consumption goes on within a step until a point is
// out of reach, and an emptied route must cancel the old velocity or the body would drift on.
TEST_F(Follower, PointsAllWithinTheThresholdAreConsumedInOneStepAndTheBodyHalts) {
    body->SetVelocity({3, 0, 0});
    Route({{0.1f, 0, 0}, {0.2f, 0, 0.1f}, {0.3f, 0, 0}});
    Step();
    EXPECT_TRUE(follow->positions->empty());
    EXPECT_NEAR(glm::length(body->velocity()), 0, 1e-4);
}

// The point is 50 up but 10 away across, so the full speed of 5 goes into z and none into y.
TEST_F(Follower, HeightIsIgnoredWhenAimingAndReachingAndTheBodyFacesItsHeading) {
    follow->stopDistance = 1;
    Route({{0, 50, 10}});
    Step();
    EXPECT_NEAR(body->velocity().y, 0, 1e-4);
    EXPECT_NEAR(body->velocity().z, 5, 1e-3);
    EXPECT_NEAR(glm::dot(follow->transform()->forward(), glm::vec3(0, 0, 1)), 1, 1e-4);
    body->transform()->SetPosition({0, 0, 9.5f});
    Step();
    EXPECT_TRUE(follow->positions->empty());  // 50 units below the point, 0.5 away across
}

// The first point is 0.1 away and would be consumed at once if the follower ran. Both the queue
// and the Stop mode must therefore act before points are consumed, and vertical motion is left to
// physics.
TEST_F(Follower, WhileStoppedTheRouteIsKeptAndOnlyVerticalVelocityRemains) {
    Hold* hold = engine.CreateGameObject("Gate")->AddComponent<Hold>();
    queue->AddStop(StopQueue::Predicate::Bind(hold, &Hold::IsOn));
    Route({{0.1f, 0, 0}, {10, 0, 0}});
    body->SetVelocity({4, -2, 4});
    Step();
    EXPECT_EQ(follow->positions->size(), 2u);
    EXPECT_NEAR(body->velocity().x, 0, 1e-4);
    EXPECT_NEAR(body->velocity().z, 0, 1e-4);
    EXPECT_NEAR(body->velocity().y, -2, 1e-3);

    hold->on = false;
    follow->mode = FollowPoints::Mode::Stop;
    Step();
    EXPECT_EQ(follow->positions->size(), 2u);
    // With the queue released and the mode back, the near point goes and the body heads for x = 10
    // at full speed.
    follow->mode = FollowPoints::Mode::Advance;
    Step();
    EXPECT_EQ(follow->positions->size(), 1u);
    EXPECT_GT(body->velocity().x, 4.9f);
}

// With no route set yet, or an empty one, the object's own position is returned, so callers get a
// usable point in both cases.
TEST_F(Follower, TheLastPositionIsTheRoutesEndOrTheObjectItself) {
    body->transform()->SetPosition({1, 2, 3});
    EXPECT_EQ(follow->GetLastPosition(), glm::vec3(1, 2, 3));
    Route({});
    EXPECT_EQ(follow->GetLastPosition(), glm::vec3(1, 2, 3));
    Route({{4, 0, 0}, {5, 0, 6}});
    EXPECT_EQ(follow->GetLastPosition(), glm::vec3(5, 0, 6));
}

}  // namespace
