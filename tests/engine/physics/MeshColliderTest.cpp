/*
 * Checks ray casts against mesh-shaped tiles by comparing each hit with the height and normal
 * computed from the same mesh's triangle list. The parameterised suites cover meshes that describe
 * themselves as a grid and meshes that do not, so both the heightfield and the triangle tree stand
 * behind the same expectations. Tests place a tile, hand its mesh over last and query physics with
 * no step in between, so a shape must be usable as soon as SetMesh returns. Others edit the
 * vertices, give the same mesh again and watch the geometry version, the count of built shapes and
 * the log.
 */
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using physics_test::MakeGridMesh;
using physics_test::MeshSurfaceAt;

namespace {

// Uneven relief: every quad has a different slope on each side of its diagonal.
float Relief(int i, int j) {
    // The waves vary smoothly while the modulo term adds a jump of 0 to 0.52 per vertex, so
    // neighbouring vertices do not fall into a plane. Relief(1, 0) is 0.6 * sin(1.7) + 0.13 * 2,
    // about 0.86.
    return 0.6f * std::sin(1.7f * i) * std::cos(2.3f * j) + 0.13f * ((i * 7 + j * 3) % 5);
}

// Gives each test an engine and physics world of its own, so tiles from one test cannot be hit in
// another.
class MeshColliderTest : public ::testing::Test {
protected:
    Engine engine;
    // Bound from engine, so it has to stay declared after it: members are initialised in
    // declaration order.
    PhysicsWorld& physics = engine.Get<PhysicsWorld>();

    // Position, scale and layer are set before the collider is added. The tests cast rays without
    // running a step first, so a transform changed after that point might not have reached physics
    // yet.
    MeshCollider* MakeTile(std::shared_ptr<Mesh> mesh, glm::vec3 position, glm::vec3 scale = glm::vec3(1)) {
        GameObject* go = engine.CreateGameObject("Tile");
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(scale);
        go->layer = Layers::NameToLayer("Pathfinding");
        auto* collider = go->AddComponent<MeshCollider>();
        collider->SetMesh(std::move(mesh));
        return collider;
    }

    // Casts straight down at (x, z) and compares with the mesh's own triangle there. On an
    // edge between two triangles either normal is right: onEdge skips the normal.
    void ExpectDownwardRayHitsMesh(const Mesh& mesh, glm::vec3 tilePosition, glm::vec3 scale, float x,
                                   float z, bool onEdge = false) {
        // ASSERT failures below leave only this helper and the caller goes on with its next point,
        // so the trace is what tells which point failed.
        SCOPED_TRACE(testing::Message() << "local x " << x << ", z " << z);
        auto expected = MeshSurfaceAt(mesh, x, z);
        ASSERT_TRUE(expected.has_value());
        // The local y is 0, so this is the tile's base plane under the point. The ray starts 20
        // above it and is 30 long, which reaches 10 below and leaves room for relief on both
        // sides.
        glm::vec3 world = tilePosition + scale * glm::vec3(x, 0, z);
        RaycastHit hit;
        ASSERT_TRUE(physics.Raycast(world + glm::vec3(0, 20, 0), glm::vec3(0, -1, 0), 30,
                                    PhysicsWorld::kAllLayers, hit));
        EXPECT_NEAR(hit.point.y, tilePosition.y + scale.y * expected->height, 2e-4f);
        // world.y equals tilePosition.y, so the two cancel and the expected distance is 20 minus
        // the scaled height: a height of 0.5 at scale 2 gives 19.
        EXPECT_NEAR(hit.distance, 20 - scale.y * expected->height - tilePosition.y + world.y, 2e-4f);
        if (onEdge) return;
        // Normals scale by the inverse of the scale, not by the scale itself. A slope with normal
        // (1, 1, 0) stretched by 2 in y becomes steeper, and its normal turns to (1, 0.5, 0)
        // before normalising.
        glm::vec3 n = glm::normalize(expected->normal / scale);
        EXPECT_NEAR(glm::dot(hit.normal, n), 1.0f, 1e-4f);
    }
};

// One tile placement for DownwardRays; grid chooses whether the mesh keeps its grid description
// and so which kind of shape is expected.
struct TileCase {
    const char* name;
    bool grid;
    glm::vec3 position;
    glm::vec3 scale;
    // GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const TileCase& c, std::ostream* os) { *os << c.name; }
};

class DownwardRays : public MeshColliderTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(DownwardRays, HitExactlyTheMeshsOwnTriangles) {
    const TileCase& c = GetParam();
    const int n = 12;
    // The cell size is 0.8333..., which float cannot hold exactly, so cell borders are computed
    // with rounding as they would be on real tiles.
    const float s = 10.0f / n;
    auto mesh = MakeGridMesh(n, s, Relief, c.grid);
    MeshCollider* collider = MakeTile(mesh, c.position, c.scale);
    // Confirms that the intended kind of shape was built; without it a silent fallback to
    // triangles would let the heightfield cases pass untested.
    EXPECT_EQ(collider->IsHeightfield(), c.grid);

    // The fixed seed repeats the same points on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(0.0f, n * s);
    for (int k = 0; k < 200; ++k)
        ExpectDownwardRayHitsMesh(*mesh, c.position, c.scale, along(random), along(random));
    // Just either side of a quad's diagonal, on its ends, on grid lines and vertices.
    for (float t : {0.05f, 0.5f, 0.95f}) {
        // The quad spans x from 4s to 5s and z from 3s to 4s. Points with x = (4 + t)s and z = (4
        // - t)s add up to 8s, which is its diagonal from (4s, 4s) to (5s, 3s).
        float i = 3, j = 4;
        // Adding 0.01s to both coordinates steps off the diagonal to one side, and subtracting it
        // below steps to the other. With t between 0.05 and 0.95 the point stays inside the same
        // quad, so one definite triangle supplies the normal.
        ExpectDownwardRayHitsMesh(*mesh, c.position, c.scale, (j + t) * s + 0.01f * s,
                                  (i + 1 - t) * s + 0.01f * s);
        ExpectDownwardRayHitsMesh(*mesh, c.position, c.scale, (j + t) * s - 0.01f * s,
                                  (i + 1 - t) * s - 0.01f * s);
        ExpectDownwardRayHitsMesh(*mesh, c.position, c.scale, (j + t) * s, (i + 1 - t) * s, true);
        // On the grid line z = 5s, between two rows of quads.
        ExpectDownwardRayHitsMesh(*mesh, c.position, c.scale, (j + t) * s, 5 * s, true);
    }
    // A vertex, where several triangles meet and the normal is ambiguous.
    ExpectDownwardRayHitsMesh(*mesh, c.position, c.scale, 2 * s, 7 * s, true);
    // This and the next point lie just inside two opposite corners of the tile, where an
    // off-by-one in the cell lookup would miss.
    ExpectDownwardRayHitsMesh(*mesh, c.position, c.scale, 0.001f, 0.001f);
    ExpectDownwardRayHitsMesh(*mesh, c.position, c.scale, n * s - 0.001f, n * s - 0.001f);
}

// The scaled cases use a different factor on each axis, so mixing up axes or treating a normal
// like a position shows. The lambda's text becomes part of the test name, so names must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Tiles, DownwardRays,
    ::testing::Values(TileCase{"HeightfieldAtOrigin", true, glm::vec3(0), glm::vec3(1)},
                      TileCase{"HeightfieldMoved", true, glm::vec3(-35, 1.5f, 20), glm::vec3(1)},
                      TileCase{"HeightfieldScaled", true, glm::vec3(4, -2, 8), glm::vec3(1.5f, 2.0f, 0.75f)},
                      TileCase{"TriangleTree", false, glm::vec3(-35, 1.5f, 20), glm::vec3(1)},
                      TileCase{"TriangleTreeScaled", false, glm::vec3(4, -2, 8),
                               glm::vec3(1.5f, 2.0f, 0.75f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeshColliderTest, RaysBesideTheTileMiss) {
    // Four cells of size 1 cover 0 to 4 on both axes, so the rays at x = -0.01 and z = 4.01 pass
    // just outside and the one at z = 3.99 just inside.
    MakeTile(MakeGridMesh(4, 1, Relief), glm::vec3(0));
    RaycastHit hit;
    EXPECT_FALSE(physics.Raycast({-0.01f, 10, 2}, {0, -1, 0}, 30, PhysicsWorld::kAllLayers, hit));
    EXPECT_FALSE(physics.Raycast({2, 10, 4.01f}, {0, -1, 0}, 30, PhysicsWorld::kAllLayers, hit));
    EXPECT_TRUE(physics.Raycast({2, 10, 3.99f}, {0, -1, 0}, 30, PhysicsWorld::kAllLayers, hit));
}

// Ground tiles meet edge to edge; a ray on the seam, or a rounding step either side of it,
// lands on one of them (ground detection under a runner walking along a seam).
TEST_F(MeshColliderTest, RaysOnTheSeamBetweenTwoTilesHitOne) {
    auto flat = [](int, int) { return 1.0f; };
    // Each tile is 50 * 0.2 = 10 wide, so the four share the lines x = 0 and z = 0 and all meet at
    // the origin.
    for (glm::vec3 at :
         {glm::vec3(-10, 0, 0), glm::vec3(0, 0, 0), glm::vec3(-10, 0, -10), glm::vec3(0, 0, -10)})
        MakeTile(MakeGridMesh(50, 0.2f, flat), at);
    // Values near 0 on both axes test the common corner, while 3.3 or 4.1 on one axis leaves a
    // single seam, and both together land inside a tile as a control.
    for (float x : {-1e-7f, 0.0f, 1e-7f, -2e-6f, 2e-6f, 3.3f})
        for (float z : {-1e-7f, 0.0f, 1e-7f, 4.1f}) {
            SCOPED_TRACE(testing::Message() << "x " << x << ", z " << z);
            RaycastHit hit;
            ASSERT_TRUE(physics.Raycast({x, 10, z}, {0, -1, 0}, 30, PhysicsWorld::kAllLayers, hit));
            EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
        }
}

// The parameter says whether the mesh keeps its grid description.
class HeightChanges : public MeshColliderTest, public ::testing::WithParamInterface<bool> {};

// The tile gives its mesh to its collider again after every dab; the very next ray sees it,
// whether the edit stays inside the heightfield's range (in place) or leaves it (new shape).
TEST_P(HeightChanges, AreSeenByTheNextRayCast) {
    const bool grid = GetParam();
    auto mesh = MakeGridMesh(
        10, 1, [](int, int) { return 0.0f; }, grid);
    MeshCollider* collider = MakeTile(mesh, glm::vec3(100, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({105.5f, 20, 5.5f}, {0, -1, 0}, 30, PhysicsWorld::kAllLayers, hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-5f);

    for (float raised : {0.7f, 1.4f, 9.0f, -6.0f}) {
        SCOPED_TRACE(raised);
        uint64_t version = collider->GeometryVersion();
        // A row has 11 vertices, so these are 60, 61, 71 and 72, the four corners of the quad
        // under the ray at local (5.5, 5.5). Raising all four equally makes the quad flat, so the
        // hit height does not depend on its diagonal.
        for (int v : {5 * 11 + 5, 5 * 11 + 6, 6 * 11 + 5, 6 * 11 + 6}) mesh->vertices[v].y = raised;
        collider->SetMesh(mesh);
        // Only a change is required, not a particular next value.
        EXPECT_NE(collider->GeometryVersion(), version);
        EXPECT_EQ(collider->IsHeightfield(), grid);
        ASSERT_TRUE(physics.Raycast({105.5f, 20, 5.5f}, {0, -1, 0}, 30, PhysicsWorld::kAllLayers, hit));
        EXPECT_NEAR(hit.point.y, raised, 1e-4f);
        // The rest of the tile stays at 0, so after 9 the last edit to -6 must bring the top of
        // the bounds back to 0. The test never recalculates mesh->bounds; the result has to come
        // from the vertices.
        EXPECT_NEAR(collider->WorldBounds().max().y, std::max(raised, 0.0f), 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, HeightChanges, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Heightfield" : "TriangleTree"; });

// A ground tile flattened to its top and back to the bottom of the heights its bounds
// declare, over and over, as painting and erasing do: the first shape holds every one.
// Heights beyond the bounds make one new shape, whose range keeps the earlier heights too.
TEST_F(MeshColliderTest, HeightsWithinTheBoundsOrSeenBeforeRefreshInPlace) {
    auto mesh = MakeGridMesh(10, 1, [](int, int) { return 0.0f; });
    // Set after MakeGridMesh, which recalculates the bounds from the flat vertices and would
    // overwrite a range given earlier.
    mesh->bounds = Bounds::FromMinMax({0, 0, 0}, {10, 6.54f, 10});
    MeshCollider* collider = MakeTile(mesh, glm::vec3(0));
    ASSERT_EQ(collider->ShapesBuilt(), 1);
    // Changes the vertices but leaves the declared bounds alone. The ray runs from 60 down to -40,
    // which takes in both the highest height used, 40, and the lowest, -5.
    auto flatten = [&](float height) {
        for (glm::vec3& v : mesh->vertices) v.y = height;
        collider->SetMesh(mesh);
        RaycastHit hit;
        ASSERT_TRUE(physics.Raycast({3.3f, 60, 4.6f}, {0, -1, 0}, 100, PhysicsWorld::kAllLayers, hit));
        EXPECT_NEAR(hit.point.y, height, 1e-4f);
    };
    // Fifteen refreshes, with jumps across the full declared range, must leave the count at the
    // one shape built by MakeTile.
    for (int cycle = 0; cycle < 3; ++cycle)
        for (float height : {6.54f, 0.0f, 3.1f, 6.54f, 0.0f}) flatten(height);
    EXPECT_EQ(collider->ShapesBuilt(), 1);
    EXPECT_TRUE(collider->IsHeightfield());

    flatten(40.0f);
    EXPECT_EQ(collider->ShapesBuilt(), 2);
    // The height -5 was neither declared nor seen before, so the count staying at 2 also requires
    // the second shape's range to have room below 0.
    for (float height : {0.0f, 6.54f, 40.0f, -5.0f}) flatten(height);
    EXPECT_EQ(collider->ShapesBuilt(), 2);
    // The tile was left at -5, and the ray must agree with the mesh there as well.
    ExpectDownwardRayHitsMesh(*mesh, glm::vec3(0), glm::vec3(1), 7.2f, 1.9f);
}

TEST_F(MeshColliderTest, WorldTrianglesAreTheMeshsTrianglesPlacedInTheWorld) {
    auto mesh = MakeGridMesh(3, 2, Relief);
    MeshCollider* collider = MakeTile(mesh, glm::vec3(10, 1, -4));
    // Starting with one vertex already present means the appended indices must be shifted: the
    // mesh's index 0 has to arrive as 1.
    std::vector<glm::vec3> vertices{glm::vec3(99)};  // appended after what is there
    std::vector<int> indices{0, 0, 0};
    collider->AppendWorldTriangles(vertices, indices);
    ASSERT_EQ(vertices.size(), 1 + mesh->vertices.size());
    ASSERT_EQ(indices.size(), 3 + mesh->triangles.size());
    // Compares positions through the indices, so it checks each corner of each triangle and its
    // order without relying on how the vertices were stored.
    for (size_t k = 0; k < mesh->triangles.size(); ++k) {
        glm::vec3 expected = mesh->vertices[mesh->triangles[k]] + glm::vec3(10, 1, -4);
        glm::vec3 actual = vertices[indices[3 + k]];
        EXPECT_NEAR(glm::distance(expected, actual), 0.0f, 1e-4f) << "index " << k;
    }
    Bounds b = collider->WorldBounds();
    EXPECT_NEAR(glm::distance(b.min(), mesh->bounds.min() + glm::vec3(10, 1, -4)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(b.max(), mesh->bounds.max() + glm::vec3(10, 1, -4)), 0, 1e-4f);

    uint64_t version = collider->GeometryVersion();
    // A move alone must change the version, at once and without a physics step, because the world
    // triangles have moved with it.
    collider->transform()->SetPosition({0, 0, 0});
    EXPECT_NE(collider->GeometryVersion(), version);
}

TEST_F(MeshColliderTest, AGridDescriptionThatDoesNotFitFallsBackToTriangles) {
    auto mesh = MakeGridMesh(4, 1, Relief);
    // Exchanging two indices reverses the first triangle's winding but keeps its three corners, so
    // the surface heights stay the same while the list no longer matches the grid.
    std::swap(mesh->triangles[1], mesh->triangles[2]);  // one triangle split the other way round
    // Opened before the tile is made, since the warning is raised while the mesh is being given to
    // the collider.
    LogCapture log;
    MeshCollider* collider = MakeTile(mesh, glm::vec3(0));
    EXPECT_FALSE(collider->IsHeightfield());
    EXPECT_EQ(log.Count(LogLevel::Warning, "does not follow the grid"), 1);
    ExpectDownwardRayHitsMesh(*mesh, glm::vec3(0), glm::vec3(1), 0.3f, 0.2f);
}

class BadMeshes : public MeshColliderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BadMeshes, AreLoggedAndKeepThePreviousShape) {
    auto good = MakeGridMesh(
        4, 1, [](int, int) { return 1.0f; }, GetParam());
    MeshCollider* collider = MakeTile(good, glm::vec3(0));
    ASSERT_EQ(collider->IsHeightfield(), GetParam());
    struct Case {
        const char* name;
        // Damages a copy of the good mesh in one way.
        std::function<void(Mesh&)> spoil;
        // A part of the expected log text, so each fault must be reported for its own reason.
        const char* message;
        bool inPlaceToo;  // also when the collider's own mesh is spoilt and given again
    };
    const Case cases[] = {
        {"no triangles", [](Mesh& m) { m.triangles.clear(); }, "triangle indices", true},
        {"index past the vertices", [](Mesh& m) { m.triangles[4] = 1000; }, "past the mesh's", false},
        {"NaN position", [](Mesh& m) { m.vertices[3].x = NAN; }, "not finite", true},
        {"NaN height", [](Mesh& m) { m.vertices[7].y = NAN; }, "not finite", true},
    };
    for (const Case& c : cases) {
        for (bool inPlace : {false, true}) {
            if (inPlace && !c.inPlaceToo) continue;
            SCOPED_TRACE(testing::Message() << c.name << (inPlace ? ", in place" : ", new mesh"));
            // A fresh copy for every case keeps good intact, both for restoring it below and as
            // the start of the next case.
            auto bad = std::make_shared<Mesh>(*good);
            // Gives the collider the mesh while it is still sound, so the second SetMesh passes a
            // pointer it already holds with changed contents.
            if (inPlace) collider->SetMesh(bad);
            c.spoil(*bad);
            // Opened after the sound mesh was given, so just the call with the damaged one is
            // counted.
            LogCapture log;
            collider->SetMesh(bad);
            EXPECT_EQ(log.Count(LogLevel::Error, c.message), 1);
            RaycastHit hit;
            // The good surface at height 1 must still answer, which shows that the rejected mesh
            // replaced nothing.
            ASSERT_TRUE(physics.Raycast({2.5f, 10, 2.5f}, {0, -1, 0}, 30, PhysicsWorld::kAllLayers, hit));
            EXPECT_NEAR(hit.point.y, 1.0f, 1e-5f);
            // Back to the good mesh, so no case inherits the state of the one before.
            collider->SetMesh(good);
        }
    }
    LogCapture log;
    // Null is a valid request to drop the shape: unlike a damaged mesh it removes the old surface,
    // and it logs nothing.
    collider->SetMesh(nullptr);
    EXPECT_FALSE(collider->HasShape());
    RaycastHit hit;
    EXPECT_FALSE(physics.Raycast({2.5f, 10, 2.5f}, {0, -1, 0}, 30, PhysicsWorld::kAllLayers, hit));
    EXPECT_TRUE(log.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, BadMeshes, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Heightfield" : "TriangleTree"; });

}  // namespace
