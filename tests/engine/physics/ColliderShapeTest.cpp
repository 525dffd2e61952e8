/*
 * Checks how box, sphere and capsule colliders turn their fields and their object's transform into
 * a physics shape and into world-space triangles. Fields that must be in place before the shape is
 * first made are set on an inactive object, which is then activated; edits to a live collider are
 * followed by a tick before they are checked. Raycasts show what the physics world holds, and
 * captured log entries show that a bad value is reported once.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physics_test::MakeInactive;

namespace {

class ColliderShapeTest : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld& physics = engine.Get<PhysicsWorld>();

    // Looks up to 100 units along the ray on all layers. The distance is written just when
    // something is hit, so on a miss the caller's value stays as it was.
    bool HitsAt(glm::vec3 origin, glm::vec3 direction, float* distance = nullptr) {
        RaycastHit hit;
        bool found = physics.Raycast(origin, direction, 100, PhysicsWorld::kAllLayers, hit);
        if (found && distance) *distance = hit.distance;
        return found;
    }
};

TEST_F(ColliderShapeTest, DegenerateShapesAreLoggedAndHaveNoShape) {
    struct Case {
        const char* name;
        std::function<Collider*(GameObject*)> make;
    };
    // The comma expression in these lambdas first spoils the field and then returns the component
    // looked up by its base type, which lets one loop handle all three kinds of collider.
    const Case cases[] = {
        {"box of zero size",
         [](GameObject* go) {
             return go->AddComponent<BoxCollider>()->size = {0, 1, 1}, go->GetComponent<Collider>();
         }},
        {"box of negative size",
         [](GameObject* go) {
             return go->AddComponent<BoxCollider>()->size = {1, -1, 1}, go->GetComponent<Collider>();
         }},
        {"box of NaN size",
         [](GameObject* go) {
             return go->AddComponent<BoxCollider>()->size = {1, NAN, 1}, go->GetComponent<Collider>();
         }},
        {"sphere of zero radius",
         [](GameObject* go) {
             return go->AddComponent<SphereCollider>()->radius = 0, go->GetComponent<Collider>();
         }},
        {"sphere of NaN radius",
         [](GameObject* go) {
             return go->AddComponent<SphereCollider>()->radius = NAN, go->GetComponent<Collider>();
         }},
        {"capsule along axis 3",
         [](GameObject* go) {
             return go->AddComponent<CapsuleCollider>()->direction = 3, go->GetComponent<Collider>();
         }},
        {"capsule of infinite height",
         [](GameObject* go) {
             return go->AddComponent<CapsuleCollider>()->height = INFINITY, go->GetComponent<Collider>();
         }},
        {"box with NaN centre",
         [](GameObject* go) {
             return go->AddComponent<BoxCollider>()->center = {NAN, 0, 0}, go->GetComponent<Collider>();
         }},
        {"box scaled to zero",
         [](GameObject* go) {
             // The box keeps its default size here; it is the zero y scale of the object that
             // flattens it.
             go->transform()->SetLocalScale({1, 0, 1});
             return go->AddComponent<BoxCollider>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The object stays inactive until the bad value is set. On an active object the collider
        // would first get a valid shape from its default fields.
        GameObject* go = MakeInactive(engine, "Bad", {0, 0, 0});
        Collider* collider = c.make(go);
        go->SetActive(true);
        EXPECT_FALSE(collider->HasShape());
        // The two counts match the same entry, which names the object and says that it has no
        // shape; the check on the total below confirms that there is just one.
        EXPECT_EQ(log.Count(LogLevel::Error, "'Bad'"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, "no shape"), 1);
        engine.RunFrames(5);  // reported once, not at every step
        EXPECT_EQ(log.Entries().size(), 1u);
        // A default box at the origin would be hit by this ray, so a miss shows that no fallback
        // shape was made.
        EXPECT_FALSE(HitsAt({0, 5, 0}, {0, -1, 0}));
        std::vector<glm::vec3> vertices;
        std::vector<int> indices;
        collider->AppendWorldTriangles(vertices, indices);
        // A collider without a shape must add nothing to the lists, so navigation gets no broken
        // triangles from it.
        EXPECT_TRUE(indices.empty());
        // Every case uses the origin, so the object has to go before the next one is made there.
        engine.DestroyImmediate(go);
    }
}

TEST_F(ColliderShapeTest, FieldsEditedWhileEnabledApplyAtTheNextStep) {
    GameObject* go = engine.CreateGameObject("Box");
    auto* box = go->AddComponent<BoxCollider>();
    float distance = 0;
    ASSERT_TRUE(HitsAt({0, 5, 0}, {0, -1, 0}, &distance));
    // The default box is a unit cube with its top at 0.5, so a ray from height 5 travels 4.5.
    EXPECT_NEAR(distance, 4.5f, 1e-4f);
    uint64_t version = box->GeometryVersion();

    // The top moves to 1 + 4 / 2 = 3, which shortens the ray from 5 to a distance of 2. The
    // geometry version has to change as well, so that readers of the triangles can notice the
    // edit.
    box->size = {1, 4, 1};
    box->center = {0, 1, 0};
    engine.Tick(0.02f);
    EXPECT_NE(box->GeometryVersion(), version);
    ASSERT_TRUE(HitsAt({0, 5, 0}, {0, -1, 0}, &distance));
    EXPECT_NEAR(distance, 2.0f, 1e-4f);

    box->isTrigger = true;
    engine.Tick(0.02f);
    // Once the box is a trigger, this raycast passes through it.
    EXPECT_FALSE(HitsAt({0, 5, 0}, {0, -1, 0}));
}

// Navigation reads primitive colliders as triangles: closed, outward-facing, inside the
// collider's world bounds, following the object's placement.
TEST_F(ColliderShapeTest, PrimitiveTrianglesFaceOutwardInsideTheWorldBounds) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> make;
    };
    const Case cases[] = {
        {"box",
         [](GameObject* go) {
             go->AddComponent<BoxCollider>()->size = {1, 2, 3};
         }},
        {"sphere", [](GameObject* go) { go->AddComponent<SphereCollider>()->radius = 0.7f; }},
        {"capsule x",
         [](GameObject* go) {
             auto* c = go->AddComponent<CapsuleCollider>();
             c->direction = 0;
             c->height = 3;
         }},
        {"capsule y",
         [](GameObject* go) {
             go->AddComponent<CapsuleCollider>()->center = {0, 1, 0};
         }},
        {"short capsule z",
         [](GameObject* go) {
             auto* c = go->AddComponent<CapsuleCollider>();
             c->direction = 2;
             c->height = 0.5f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = MakeInactive(engine, "Shape", {3, -2, 7});
        // The tilt and the uneven scale make sure that the triangles go through the full
        // transform; an upright, unscaled shape would hide a missing rotation or scale.
        go->transform()->SetEulerAngles({20, 45, -10});
        go->transform()->SetLocalScale({1.5f, 0.8f, 1.2f});
        c.make(go);
        go->SetActive(true);
        Collider* collider = go->GetComponent<Collider>();
        std::vector<glm::vec3> vertices;
        std::vector<int> indices;
        collider->AppendWorldTriangles(vertices, indices);
        // A box is the smallest case: 6 faces of 2 triangles with 3 indices each make 36.
        ASSERT_GE(indices.size(), 36u);
        Bounds bounds = collider->WorldBounds();
        // The small margin allows for rounding in vertices that lie exactly on the bounds.
        Bounds loose{bounds.center, bounds.extents + glm::vec3(1e-4f)};
        glm::vec3 centre(0.0f);
        for (const glm::vec3& v : vertices) {
            EXPECT_TRUE(loose.Contains(v));
            // The average of the vertices lies inside a convex shape, which makes it a reference
            // point for telling outward from inward.
            centre += v / static_cast<float>(vertices.size());
        }
        // Every edge is shared by exactly two triangles, run in opposite directions: closed.
        std::map<std::pair<int, int>, int> edges;
        for (size_t t = 0; t < indices.size(); t += 3) {
            glm::vec3 a = vertices[indices[t]], b = vertices[indices[t + 1]], d = vertices[indices[t + 2]];
            // The cross product gives the normal from the winding order, and the other vector
            // points from the centre to the middle of the triangle. A positive product means that
            // the face looks outward; a reversed winding would make it negative.
            EXPECT_GT(glm::dot(glm::cross(b - a, d - a), (a + b + d) / 3.0f - centre), 0.0f)
                << "triangle " << t / 3;
            // Edges are stored with their direction: triangle 0, 1, 2 adds 0 to 1, 1 to 2 and 2 to
            // 0, and its neighbour across the first edge must add 1 to 0.
            for (int k = 0; k < 3; ++k) ++edges[{indices[t + k], indices[t + (k + 1) % 3]}];
        }
        for (const auto& [edge, count] : edges) {
            // Edges are matched by vertex index, not by position, so neighbouring triangles have
            // to share their vertices; duplicates at the same place would look like a gap.
            EXPECT_EQ(count, 1);
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
        }
        // The bounds are tight: a ray from above the bounds' centre lands near their top.
        float distance = 0;
        ASSERT_TRUE(HitsAt(bounds.center + glm::vec3(0, 50, 0), {0, -1, 0}, &distance));
        EXPECT_LE(50 - distance, bounds.extents.y + 1e-3f);
        // All cases share one position, so a shape left behind could be hit by the next case's
        // ray.
        engine.DestroyImmediate(go);
    }
}

TEST_F(ColliderShapeTest, ANonFinitePositionIsReportedOnceAndTheColliderStays) {
    GameObject* go = engine.CreateGameObject("Drifter");
    go->AddComponent<BoxCollider>();
    LogCapture log;
    go->transform()->SetPosition({NAN, 0, 0});
    engine.RunFrames(5);
    EXPECT_EQ(log.Count(LogLevel::Error, "'Drifter'"), 1);
    // The collider keeps its last finite place at the origin, so the ray still finds it there
    // after five frames with a NaN position.
    EXPECT_TRUE(HitsAt({0, 5, 0}, {0, -1, 0}));
    go->transform()->SetPosition({10, 0, 0});
    engine.Tick(0.02f);
    // A finite position is followed again at the next tick, so the bad value does not cut the
    // collider off from its object.
    EXPECT_TRUE(HitsAt({10, 5, 0}, {0, -1, 0}));
}

}  // namespace
