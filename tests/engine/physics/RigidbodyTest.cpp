/*
 * Runs bodies through the physics step and checks where they end up: resting on tiles, held still,
 * pushed, or carried as parts of one body. Objects are built inactive, given their colliders and
 * settings, and then activated, so a body starts with its final shape. Some tests go through the
 * engine's frames, which depend on the time scale, while others call the physics step directly to
 * fix the exact number of steps. The last test compares two complete runs in separate engines for
 * exact equality.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physics_test::MakeGridMesh;
using physics_test::MakeInactive;
using physics_test::MeshSurfaceAt;

namespace {

// Supplies each test with its own engine and two builders, for a flat ground tile and a ball.
class RigidbodyTest : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld& physics = engine.Get<PhysicsWorld>();

    // The tile covers 0 to 10 on x and z with its origin at the world origin, so bodies have to
    // start inside that square to land on it.
    void MakeTile(float height) {
        GameObject* go = engine.CreateGameObject("Tile");
        go->AddComponent<MeshCollider>()->SetMesh(MakeGridMesh(10, 1, [=](int, int) { return height; }));
    }
    Rigidbody* MakeBall(glm::vec3 position, float radius, bool gravity = true) {
        GameObject* go = MakeInactive(engine, "Ball", position);
        go->AddComponent<SphereCollider>()->radius = radius;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->useGravity = gravity;
        go->SetActive(true);
        return rb;
    }
};

TEST_F(RigidbodyTest, ABodyUnderGravityLandsOnATileAndStops) {
    MakeTile(0.5f);
    GameObject* go = MakeInactive(engine, "Runner", {5, 6, 5});
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    // Half of the height of 1.8, so the capsule's lowest point is at the object's position and a
    // resting object's y equals the ground height.
    capsule->center = {0, 0.9f, 0};  // the object's origin is at its feet
    auto* rb = go->AddComponent<Rigidbody>();
    rb->freezeRotation = true;
    go->SetActive(true);

    // Half a second is a check in mid-fall: the body must have dropped and still be moving before
    // the later part looks for rest.
    engine.RunFor(0.5);
    EXPECT_LT(go->transform()->position().y, 5.0f);
    EXPECT_LT(rb->velocity().y, -1.0f);
    engine.RunFor(2.5);
    const float resting = go->transform()->position().y;
    EXPECT_NEAR(resting, 0.5f, 0.02f);
    EXPECT_LT(glm::length(rb->velocity()), 0.01f);
    // Two further seconds at the same height rule out a body that slowly sinks or creeps sideways.
    engine.RunFor(2.0);
    EXPECT_NEAR(go->transform()->position().y, resting, 1e-3f);
    EXPECT_NEAR(go->transform()->position().x, 5.0f, 1e-3f);
    // A quaternion and its negative describe the same rotation, so the absolute dot product with
    // the identity is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(go->transform()->rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
}

TEST_F(RigidbodyTest, NoStepRunsWhileTheTimeScaleIsZero) {
    Rigidbody* ball = MakeBall({0, 5, 0}, 0.5f);
    engine.SetTimeScale(0);
    uint64_t steps = physics.StepCount();
    // Frames still run, but with a time scale of 0 they must not add up to a step. The position is
    // compared exactly, since nothing may touch it.
    engine.RunFrames(30);
    EXPECT_EQ(physics.StepCount(), steps);
    EXPECT_EQ(ball->transform()->position(), glm::vec3(0, 5, 0));
    engine.SetTimeScale(1);
    engine.RunFrames(3);
    EXPECT_GT(physics.StepCount(), steps);
    EXPECT_LT(ball->transform()->position().y, 5.0f);
}

TEST_F(RigidbodyTest, AWrittenVelocityMovesTheBodyAndReadsBack) {
    Rigidbody* ball = MakeBall({0, 5, 0}, 0.5f, false);
    // Reads back at once, before any step has run.
    ball->SetVelocity({2, 0, -1});
    EXPECT_EQ(ball->velocity(), glm::vec3(2, 0, -1));
    // Fifty steps of 0.02 make one second, so without gravity or damping the ball moves by exactly
    // its velocity, from (0, 5, 0) to (2, 5, -1).
    for (int i = 0; i < 50; ++i) physics.Step(0.02f);
    EXPECT_NEAR(glm::distance(ball->transform()->position(), glm::vec3(2, 5, -1)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(ball->velocity(), glm::vec3(2, 0, -1)), 0.0f, 1e-5f);

    LogCapture log;
    // A non-finite velocity is refused with one error, and the previous one stays in force.
    ball->SetVelocity({NAN, 0, 0});
    EXPECT_EQ(log.Count(LogLevel::Error, "non-finite"), 1);
    EXPECT_EQ(ball->velocity(), glm::vec3(2, 0, -1));
}

TEST_F(RigidbodyTest, KinematicMovesPlaceTheBodyAtTheStepAndPushDynamicBodies) {
    GameObject* go = MakeInactive(engine, "Climber", {0, 0, 0});
    go->AddComponent<BoxCollider>();
    auto* climber = go->AddComponent<Rigidbody>();
    climber->isKinematic = true;
    go->SetActive(true);
    // The box's face is at 0.5 and the ball's near side at 1.1, so the box travels 0.6 before it
    // starts to push.
    Rigidbody* ball = MakeBall({1.6f, 0, 0}, 0.5f, false);

    // Forty moves of 0.05 bring the box to x = 2 and its face to 2.5. Each move takes one step of
    // 0.02, a speed of 2.5 units per second.
    for (int i = 1; i <= 40; ++i) {
        glm::vec3 target(0.05f * i, 0, 0);
        climber->MovePosition(target);
        // The body reports the target straight away, whereas the object's transform is checked
        // only after the step.
        EXPECT_EQ(climber->position(), target);
        physics.Step(0.02f);
        ASSERT_NEAR(glm::distance(go->transform()->position(), target), 0.0f, 1e-5f) << "step " << i;
    }
    EXPECT_GT(ball->transform()->position().x, 2.45f);
    EXPECT_GT(ball->velocity().x, 0.5f);
}

TEST_F(RigidbodyTest, SettingsEditedWhileEnabledApplyAtTheNextStep) {
    Rigidbody* ball = MakeBall({0, 10, 0}, 0.5f);
    for (int i = 0; i < 10; ++i) physics.Step(0.02f);
    EXPECT_LT(ball->velocity().y, -1.0f);
    ball->isKinematic = true;  // held, as for a climb
    // The edited field is picked up by this step, so the height to hold is read after it and not
    // before.
    physics.Step(0.02f);
    float held = ball->transform()->position().y;
    for (int i = 0; i < 10; ++i) physics.Step(0.02f);
    EXPECT_EQ(ball->transform()->position().y, held);
    ball->isKinematic = false;
    ball->useGravity = false;
    // Clears the speed of the earlier fall. With gravity off, any speed left over would carry the
    // ball away from the held height during the next ten steps.
    ball->SetVelocity({0, 0, 0});
    for (int i = 0; i < 10; ++i) physics.Step(0.02f);
    EXPECT_NEAR(ball->transform()->position().y, held, 1e-5f);
}

TEST_F(RigidbodyTest, ABadMassIsLoggedOnceAndTheBodyStillFalls) {
    // Opened before the object exists, so a message raised at activation is counted too. One
    // message over twenty steps means the fault is not reported again at each step.
    LogCapture log;
    GameObject* go = MakeInactive(engine, "Heavy", {0, 5, 0});
    go->AddComponent<SphereCollider>();
    go->AddComponent<Rigidbody>()->mass = NAN;
    go->SetActive(true);
    for (int i = 0; i < 20; ++i) physics.Step(0.02f);
    EXPECT_EQ(log.Count(LogLevel::Error, "must be positive"), 1);
    EXPECT_LT(go->transform()->position().y, 5.0f);
}

// The order must match the names in GroundCase's PrintTo, which uses the value as an array index.
enum class Round { Sphere, UprightCapsule, LyingCapsule };

// One combination of body shape, creation order and ground.
struct GroundCase {
    Round shape;
    bool tileFirst;  // decides which comes first in Bullet's pair
    bool uneven;
    friend void PrintTo(const GroundCase& c, std::ostream* os) {
        const char* names[] = {"sphere", "upright capsule", "lying capsule"};
        *os << names[static_cast<int>(c.shape)] << (c.tileFirst ? ", tile first" : ", body first")
            << (c.uneven ? ", uneven" : ", flat");
    }
};

// Adds the parameter to the rigid body fixture, so these cases can use its engine and physics
// world.
class RoundBodiesOnGround : public RigidbodyTest, public ::testing::WithParamInterface<GroundCase> {};

// Spheres and capsules come to rest touching the tile's own triangles: the nearest point of
// their core to the surface is one radius away, on flat and on uneven ground.
TEST_P(RoundBodiesOnGround, RestTouchingTheSurface) {
    const GroundCase& c = GetParam();
    auto relief = [&](int i, int j) {
        return c.uneven ? 0.3f * std::sin(0.8f * i) + 0.2f * std::cos(1.1f * j) : 0.25f;
    };
    // Twenty cells of 0.5 make a tile 10 wide, with the body dropped near its middle.
    auto mesh = MakeGridMesh(20, 0.5f, relief);
    auto makeTile = [&] { engine.CreateGameObject("Tile")->AddComponent<MeshCollider>()->SetMesh(mesh); };
    if (c.tileFirst) makeTile();
    GameObject* go = MakeInactive(engine, "Body", {4.3f, 3, 5.6f});
    const float radius = 0.4f;
    // Half the length of the segment inside the shape that lies one radius from its surface. A
    // sphere's core is a single point, hence 0.
    float halfCore = 0;
    if (c.shape == Round::Sphere) {
        go->AddComponent<SphereCollider>()->radius = radius;
    } else {
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->radius = radius;
        capsule->height = 2.0f;
        capsule->direction = c.shape == Round::LyingCapsule ? 0 : 1;
        // Half the height of 2 minus the radius: 1 - 0.4 = 0.6.
        halfCore = 1.0f - radius;
    }
    auto* rb = go->AddComponent<Rigidbody>();
    // Besides preventing tipping, this keeps the capsule's axis along a world axis, which the
    // measurement below takes for granted.
    rb->freezeRotation = true;
    go->SetActive(true);
    if (!c.tileFirst) makeTile();
    engine.RunFor(4.0);
    // The distance to the ground means something only for a body that has come to rest, so the
    // test stops here otherwise.
    ASSERT_LT(glm::length(rb->velocity()), 0.05f);

    // Nearest surface sample to the core segment, on a fine grid of points around the body.
    glm::vec3 centre = go->transform()->position();
    glm::vec3 axis = c.shape == Round::LyingCapsule ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    float nearest = 1e9f;
    // The lying capsule reaches 0.6 + 0.4 = 1 from its centre, so a patch of 1.2 each way covers
    // everything it can touch.
    for (float dx = -1.2f; dx <= 1.2f; dx += 0.02f)
        for (float dz = -1.2f; dz <= 1.2f; dz += 0.02f) {
            auto surface = MeshSurfaceAt(*mesh, centre.x + dx, centre.z + dz);
            if (!surface) continue;
            glm::vec3 q(centre.x + dx, surface->height, centre.z + dz);
            // Projects the sample onto the core and clamps it to the ends. On the lying capsule a
            // sample 0.9 along the axis is measured from the end at 0.6.
            float t = glm::clamp(glm::dot(q - centre, axis), -halfCore, halfCore);
            nearest = std::min(nearest, glm::distance(q, centre + axis * t));
        }
    // A smaller distance would mean the body has sunk in, a larger one that it floats above the
    // ground.
    EXPECT_NEAR(nearest, radius, 0.02f);
}

// Ground tiles meet edge to edge: a runner landing on a seam or a corner rests on the
// surface like anywhere else, and one running across a seam keeps to it.
TEST_F(RigidbodyTest, BodiesOnTheSeamsBetweenTilesRestOnTheSurface) {
    // Tiles 10 wide at these four positions share the lines x = 0 and z = 0, with the surface at
    // -0.5.
    for (glm::vec3 at :
         {glm::vec3(-10, 0, -10), glm::vec3(0, 0, -10), glm::vec3(-10, 0, 0), glm::vec3(0, 0, 0)}) {
        GameObject* tile = engine.CreateGameObject("Tile");
        tile->transform()->SetPosition(at);
        tile->AddComponent<MeshCollider>()->SetMesh(MakeGridMesh(50, 0.2f, [](int, int) { return -0.5f; }));
    }
    // Same feet-at-origin capsule as in the landing test, so a runner's y can be compared directly
    // with the ground height.
    auto makeRunner = [&](glm::vec3 at) {
        GameObject* go = MakeInactive(engine, "Runner", at);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        capsule->center = {0, 0.9f, 0};
        auto* rb = go->AddComponent<Rigidbody>();
        rb->freezeRotation = true;
        go->SetActive(true);
        return rb;
    };
    // In turn: the corner where four tiles meet, the seam x = 0, a hair beside it, a hair beside
    // the seam z = 0, and a tile's interior for comparison.
    const glm::vec3 starts[] = {{0, 2, 0}, {0, 2, 4}, {-1e-4f, 2, 4}, {4, 2, -1e-4f}, {4, 2, 4}};
    std::vector<Rigidbody*> runners;
    for (glm::vec3 at : starts) runners.push_back(makeRunner(at));
    // Its track at z = -3 keeps it clear of the standing runners.
    Rigidbody* mover = makeRunner({-6, 2, -3});
    engine.RunFor(2.0);
    for (size_t i = 0; i < runners.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "runner " << i);
        EXPECT_NEAR(runners[i]->transform()->position().y, -0.5f, 0.02f);
    }
    float lowest = 1e9f, highest = -1e9f;
    for (int step = 0; step < 120; ++step) {
        // Replaces the horizontal speed but keeps the vertical one, so gravity and the ground's
        // push still act on the runner.
        mover->SetVelocity({5, mover->velocity().y, 0});
        engine.RunFor(1.0 / 60);
        // Tracks the extremes over the whole run, since a dip or a jump at the seam would be gone
        // again by the end. At speed 5 for two seconds the runner goes from about -6 to 4 and
        // crosses x = 0 on the way.
        lowest = std::min(lowest, mover->transform()->position().y);
        highest = std::max(highest, mover->transform()->position().y);
    }
    EXPECT_GT(mover->transform()->position().x, 0.5f) << "it crossed the seam at x = 0";
    // Driven bodies hop a little anywhere (up to about 2.5 cm); at a seam they neither sink in
    // nor catch on the edge.
    EXPECT_NEAR(lowest, -0.5f, 0.02f);
    EXPECT_NEAR(highest, -0.5f, 0.05f);
}

// Every shape appears with the tile first and with the body first, and at least once on uneven
// ground.
INSTANTIATE_TEST_SUITE_P(Shapes, RoundBodiesOnGround,
                         ::testing::Values(GroundCase{Round::Sphere, true, false},
                                           GroundCase{Round::Sphere, false, true},
                                           GroundCase{Round::Sphere, true, true},
                                           GroundCase{Round::UprightCapsule, true, true},
                                           GroundCase{Round::UprightCapsule, false, false},
                                           GroundCase{Round::LyingCapsule, true, true},
                                           GroundCase{Round::LyingCapsule, false, true}));

// Colliders on child objects are parts of the body: they move with it, and ray casts
// name the part they hit.
TEST_F(RigidbodyTest, ChildCollidersAreTheBodysParts) {
    MakeTile(0.0f);
    GameObject* root = MakeInactive(engine, "Cart", {5, 3, 5});
    // The cart stands on its left box alone. If it could turn it might tip towards the ball, and
    // the heights checked below would not hold.
    root->AddComponent<Rigidbody>()->freezeRotation = true;
    // Positions given to MakeInactive are world positions, so the parts sit one unit to each side
    // of the cart at x = 5.
    GameObject* left = MakeInactive(engine, "Left", {4, 3, 5}, root->transform());
    GameObject* right = MakeInactive(engine, "Right", {6, 3.5f, 5}, root->transform());
    auto* leftBox = left->AddComponent<BoxCollider>();
    auto* rightBall = right->AddComponent<SphereCollider>();
    left->SetActive(true);
    right->SetActive(true);
    // Activated last, when the body and both parts are ready. The attachment must then be in place
    // without waiting for a step.
    root->SetActive(true);
    EXPECT_EQ(leftBox->attachedRigidbody(), root->GetComponent<Rigidbody>());
    EXPECT_EQ(rightBall->attachedRigidbody(), root->GetComponent<Rigidbody>());

    engine.RunFor(2.0);
    // The box (half height 0.5) rests on the ground, the ball hangs beside it half a unit higher.
    EXPECT_NEAR(left->transform()->position().y, 0.5f, 0.02f);
    // Both parts fell by the same amount, which keeps the 0.5 they were apart at the start.
    EXPECT_NEAR(right->transform()->position().y, 1.0f, 0.02f);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({4, 10, 5}, {0, -1, 0}, 20, PhysicsWorld::kAllLayers, hit));
    EXPECT_EQ(hit.collider, leftBox);
    ASSERT_TRUE(physics.Raycast({6, 10, 5}, {0, -1, 0}, 20, PhysicsWorld::kAllLayers, hit));
    EXPECT_EQ(hit.collider, rightBall);

    // Without the body its colliders are static where they are.
    root->GetComponent<Rigidbody>()->SetEnabled(false);
    // Switching off the body detaches the parts but does not remove them: they stop falling with
    // it and still answer rays.
    EXPECT_EQ(leftBox->attachedRigidbody(), nullptr);
    glm::vec3 before = left->transform()->position();
    engine.RunFor(0.5);
    EXPECT_EQ(left->transform()->position(), before);
    ASSERT_TRUE(physics.Raycast({6, 10, 5}, {0, -1, 0}, 20, PhysicsWorld::kAllLayers, hit));
    EXPECT_EQ(hit.collider, rightBall);
}

}  // namespace

// Settling finds the first contacts ahead of the first step; it moves nothing, and the
// steps after it compute exactly what they compute without it.
TEST(RigidbodySettleTest, SettlingBeforeTheFirstStepChangesNothingTheStepsCompute) {
    // Each call builds a separate engine, so the two runs share no state and differ only in the
    // call to Settle.
    auto run = [](bool settle) {
        Engine engine;
        engine.Get<PhysicsWorld>();
        GameObject* tile = engine.CreateGameObject("Tile");
        tile->AddComponent<MeshCollider>()->SetMesh(MakeGridMesh(10, 1, [](int, int) { return 0.0f; }));
        std::vector<Transform*> balls;
        // Rows of four, three rows high, 0.45 apart while the balls are 0.5 across. Neighbours
        // overlap by 0.05, so there are contacts to resolve from the first step.
        for (int i = 0; i < 12; ++i) {  // a pile touching the tile and each other
            GameObject* go = MakeInactive(engine, "Ball", {3 + 0.45f * (i % 4), 0.25f + 0.45f * (i / 4), 5});
            go->AddComponent<SphereCollider>()->radius = 0.25f;
            go->AddComponent<Rigidbody>();
            go->SetActive(true);
            balls.push_back(go->transform());
        }
        std::vector<glm::vec3> placed, after;
        // Recorded before settling, to show that settling itself leaves every ball exactly where
        // it was put.
        for (Transform* t : balls) placed.push_back(t->position());
        if (settle) {
            engine.Settle();
            for (size_t i = 0; i < balls.size(); ++i) EXPECT_EQ(balls[i]->position(), placed[i]);
        }
        engine.RunFrames(60);
        for (Transform* t : balls) after.push_back(t->position());
        return after;
    };
    const std::vector<glm::vec3> plain = run(false), settled = run(true);
    ASSERT_EQ(plain.size(), settled.size());
    // Exact equality, with no tolerance: even a rounding difference would mean that settling had
    // influenced the steps.
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(plain[i], settled[i]) << "ball " << i;
    // Ball 11 is in column 3 of row 2 and starts at (4.35, 1.15, 5). Without this check two piles
    // that never moved would also compare equal.
    EXPECT_NE(plain[11], glm::vec3(3 + 0.45f * 3, 0.25f + 0.45f * 2, 5));  // the pile did move
}
