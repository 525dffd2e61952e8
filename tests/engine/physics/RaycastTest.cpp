/*
 * Checks the ray queries of the physics world on boxes, spheres and capsules placed at positions
 * where the hit distance can be worked out by hand. The fixture builds each box inactive and
 * switches it on once its layer and trigger flag are set, so queries work without a step. The
 * tests cover layer masks, triggers, the order of multiple hits, the surfaces of round shapes,
 * when moved transforms become visible, and how malformed rays are refused.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physics_test::MakeInactive;

namespace {

class RaycastTest : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld& physics = engine.Get<PhysicsWorld>();

    // Leaves the box at its default size, a unit cube, so a box centred at x = 2 shows its near
    // face at 1.5.
    BoxCollider* MakeBox(const char* name, glm::vec3 position, const char* layer, bool trigger = false) {
        GameObject* go = MakeInactive(engine, name, position);
        go->layer = Layers::NameToLayer(layer);
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = trigger;
        go->SetActive(true);
        return box;
    }
};

// A layer's number is its bit position in a mask, so layers 8 and 9 together give 256 + 512 = 768.
TEST_F(RaycastTest, ProjectLayersAreKnownByName) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Pathfinding"), 8);
    EXPECT_EQ(Layers::NameToLayer("Obstacle"), 9);
    EXPECT_EQ(Layers::GetMask({"Pathfinding", "Obstacle"}), (1u << 8) | (1u << 9));
}

// Boxes one behind the other along +x: the ray hits the nearest box on a masked layer.
TEST_F(RaycastTest, LayerMasksChooseWhatTheRayHits) {
    MakeBox("Near", {2, 0, 0}, "Default");
    MakeBox("Middle", {4, 0, 0}, "Pathfinding");
    MakeBox("Far", {6, 0, 0}, "Obstacle");
    // A mask, the box it should find and the distance to that box's near face, half a unit before
    // its centre.
    struct Case {
        uint32_t mask;
        const char* expected;  // nullptr: a miss
        float distance;
    };
    const Case cases[] = {
        {PhysicsWorld::kAllLayers, "Near", 1.5f},
        {Layers::GetMask({"Pathfinding", "Obstacle"}), "Middle", 3.5f},
        {Layers::GetMask({"Obstacle"}), "Far", 5.5f},
        {Layers::GetMask({"Water", "UI"}), nullptr, 0},
        {0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        // The direction has length 3, yet the distances expected below are in world units: the
        // length of the direction must not scale the result.
        bool found = physics.Raycast({0, 0, 0}, {3, 0, 0}, 100, c.mask, hit);
        ASSERT_EQ(found, c.expected != nullptr);
        // After a miss there is no collider to look at.
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::distance(hit.point, glm::vec3(c.distance, 0, 0)), 0, 1e-4f);
        EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(-1, 0, 0)), 0, 1e-4f);
    }
    RaycastHit hit;
    // The nearest face is at 1.5, so a ray of length 1.4 stops just short of it.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 1.4f, PhysicsWorld::kAllLayers, hit));
}

// Casts the same ray twice. By default it passes through the trigger and reaches the wall behind
// it; the extra true argument makes the nearer trigger count.
TEST_F(RaycastTest, TriggersAreHitOnlyWhenAsked) {
    MakeBox("Zone", {2, 0, 0}, "Default", true);
    MakeBox("Wall", {4, 0, 0}, "Default");
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 10, PhysicsWorld::kAllLayers, hit));
    EXPECT_EQ(hit.collider->name(), "Wall");
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 10, PhysicsWorld::kAllLayers, hit, true));
    EXPECT_EQ(hit.collider->name(), "Zone");
}

TEST_F(RaycastTest, RaycastAllReturnsEveryMaskedHitNearestFirst) {
    // Created out of order on purpose of the check: sorting by distance must give A, B, C, whereas
    // creation order would give C, A, B.
    MakeBox("C", {6, 0, 0}, "Default");
    MakeBox("A", {2, 0, 0}, "Default");
    MakeBox("Skipped", {3.5f, 0, 0}, "Obstacle");
    MakeBox("B", {4.5f, 0, 0}, "Default");
    // Starts with a leftover entry; the size of 3 below shows that the query replaces the contents
    // instead of adding to them.
    std::vector<RaycastHit> hits{RaycastHit{}};
    EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {1, 0, 0}, 100, Layers::GetMask({"Default"}), hits), 3);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name(), "A");
    EXPECT_EQ(hits[1].collider->name(), "B");
    EXPECT_EQ(hits[2].collider->name(), "C");
    EXPECT_NEAR(hits[1].distance, 4.0f, 1e-4f);
}

TEST_F(RaycastTest, RoundShapesReportTheirSurface) {
    GameObject* ball = MakeInactive(engine, "Ball", {0, 0, 5});
    ball->AddComponent<SphereCollider>()->radius = 1.0f;
    ball->SetActive(true);
    GameObject* pill = MakeInactive(engine, "Pill", {10, 0, 5});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 3.0f;
    capsule->direction = 2;  // along z: its cap faces the ray
    pill->SetActive(true);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, PhysicsWorld::kAllLayers, hit));
    // The centre is at z = 5 and the radius is 1, so the surface facing the ray is at 4.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    ASSERT_TRUE(physics.Raycast({10, 0, 0}, {0, 0, 1}, 20, PhysicsWorld::kAllLayers, hit));
    // The height of 3 includes both caps, so the capsule reaches 1.5 from its centre at z = 5 and
    // starts at 3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    // The straight part covers z from 4 to 6, so 5.9 is still on it. The ray starts at y = 3 and
    // meets the side at y = 0.5, a distance of 2.5.
    ASSERT_TRUE(physics.Raycast({10, 3, 5.9f}, {0, -1, 0}, 20, PhysicsWorld::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 3e-3f);  // on the cylinder part; convex casts converge to ~1e-3
}

// With automatic sync off (the game's setting), moved transforms reach physics once per
// step; with it on, before every query.
TEST_F(RaycastTest, MovedCollidersAreSeenAfterTheNextStepOrAtOnceWithAutoSync) {
    GameObject* parent = engine.CreateGameObject("Section");
    GameObject* go = MakeInactive(engine, "Wall", {2, 0, 0}, parent->transform());
    go->AddComponent<BoxCollider>();
    go->SetActive(true);
    RaycastHit hit;
    // Returns -1 for a miss, a value no hit can have, so a lost wall fails the comparison.
    auto hitDistance = [&] {
        return physics.Raycast({0, 0, 0}, {1, 0, 0}, 100, PhysicsWorld::kAllLayers, hit) ? hit.distance
                                                                                         : -1.0f;
    };
    ASSERT_FALSE(physics.autoSyncTransforms);
    EXPECT_NEAR(hitDistance(), 1.5f, 1e-4f);
    // Moving the parent carries the wall from x = 2 to x = 5. Its face goes from 1.5 to 4.5, but
    // the query still sees the old place until the tick.
    parent->transform()->SetPosition({3, 0, 0});
    EXPECT_NEAR(hitDistance(), 1.5f, 1e-4f);
    engine.Tick(0.02f);
    EXPECT_NEAR(hitDistance(), 4.5f, 1e-4f);

    physics.autoSyncTransforms = true;
    // A local x of -1 under a parent at 3 is world x = 2, so the face is at 1.5 again, this time
    // without a tick.
    go->transform()->SetLocalPosition({-1, 0, 0});
    EXPECT_NEAR(hitDistance(), 1.5f, 1e-4f);
}

TEST_F(RaycastTest, BadRaysAreLoggedAndMiss) {
    MakeBox("Wall", {2, 0, 0}, "Default");
    struct Case {
        const char* name;
        glm::vec3 origin, direction;
        float distance;
    };
    const Case cases[] = {
        {"NaN origin", {NAN, 0, 0}, {1, 0, 0}, 10},
        {"NaN direction", {0, 0, 0}, {NAN, 0, 0}, 10},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, 10},
        {"infinite direction", {0, 0, 0}, {INFINITY, 0, 0}, 10},
        {"negative distance", {0, 0, 0}, {1, 0, 0}, -1},
        {"NaN distance", {0, 0, 0}, {1, 0, 0}, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One capture per case; the two expected warnings are one from Raycast and one from
        // RaycastAll.
        LogCapture log;
        RaycastHit hit;
        std::vector<RaycastHit> hits;
        EXPECT_FALSE(physics.Raycast(c.origin, c.direction, c.distance, PhysicsWorld::kAllLayers, hit));
        EXPECT_EQ(physics.RaycastAll(c.origin, c.direction, c.distance, PhysicsWorld::kAllLayers, hits), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning, "the ray misses"), 2);
    }
    LogCapture log;
    RaycastHit hit;
    // Zero and infinite lengths are valid, in contrast to the cases above: the first simply
    // reaches nothing, the second finds the wall, and neither is logged.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 0, PhysicsWorld::kAllLayers, hit));
    EXPECT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, INFINITY, PhysicsWorld::kAllLayers, hit));
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
