/*
 * Tests a tiled ground as a whole: which tiles a dab creates, how tiles move between ground and
 * pool, and whether the meshes and colliders end up as the vertices say. A dab picks its own tile
 * and the neighbours it may reach; tiles come from the pool and go back to it on ClearCompletely,
 * keeping their meshes for the next use. Dabs wait in each tile until its vertices are read or the
 * frame's tail work runs, so tests that look at a mesh or cast a ray tick the engine first.
 * Grounds in one test share a pool, which makes the order in which they paint matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ground/GroundTestSupport.h"
#include "support/Asserts.h"
#include "toolkit/foundation/PooledObject.h"
#include "toolkit/foundation/PoolsManager.h"

namespace {

using Coords = std::set<std::pair<int, int>>;

// Collects the coordinates in an ordered set, so that comparisons do not depend on the order in
// which the ground stores its tiles.
Coords TileCoords(const PaintableTiled& ground) {
    Coords out;
    for (const auto& [c, tile] : *ground.tiles) out.insert({c.x, c.y});
    return out;
}

// Adds nothing to the scene; it gives these tests a suite name of their own.
struct TiledFixture : GroundScene {};

// With a reach of R = band + radius, r = R + 0.2 decides which neighbours a dab may touch.
TEST_F(TiledFixture, ADabCreatesItsOwnTileAndTheNeighboursWithinItsReach) {
    // With band and radius 0.5, r is 1.2. A dab at x = 0.5 reaches −0.7 and so needs tile −1,
    // while one at x = 5 covers 3.8 to 6.2 and stays inside tile 0. With the defaults r is 17.2,
    // which passes both edges of a 10-unit tile, yet only the lower neighbour on each axis is
    // expected. The dab's y plays no part in the choice.
    const struct {
        glm::vec3 at;
        float band, radius;
        Coords tiles;
    } cases[] = {
        {{5, 0, 5}, 0.5f, 0.5f, {{0, 0}}},
        {{0.5f, 0, 5}, 0.5f, 0.5f, {{0, 0}, {-1, 0}}},
        {{0.5f, 0, 0.5f}, 0.5f, 0.5f, {{0, 0}, {-1, 0}, {0, -1}, {-1, -1}}},
        {{-0.5f, 0, 5}, 0.5f, 0.5f, {{-1, 0}, {0, 0}}},
        {{9.5f, 0, 5}, 0.5f, 0.5f, {{0, 0}, {1, 0}}},
        {{9.5f, 0, 9.5f}, 0.5f, 0.5f, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {{-9.5f, 0, -0.5f}, 0.5f, 0.5f, {{-1, -1}, {-2, -1}, {-1, 0}, {-2, 0}}},
        {{-10, 0, 5}, 0.5f, 0.5f, {{-1, 0}, {-2, 0}}},             // on the edge between -2 and -1
        {{5, 7, 5}, 16, 1, {{0, 0}, {-1, 0}, {0, -1}, {-1, -1}}},  // the defaults: towards 0 only
        {{15, 0, 25}, 16, 1, {{1, 2}, {0, 2}, {1, 1}, {0, 1}}},
    };
    for (const auto& c : cases) {
        paintableDef.bridgeWidthSmooth = c.band;
        PaintableTiled* ground = MakeGround();
        ground->ApplyPaint(c.at, c.radius, {0, 0, 0, 1});
        EXPECT_EQ(TileCoords(*ground), c.tiles) << "dab at " << c.at.x << ", " << c.at.z;
        // Removed at once, since no frame runs inside the loop that would carry out a deferred
        // destruction.
        engine.DestroyImmediate(ground->gameObject());
    }
}

TEST_F(TiledFixture, NewTilesArePooledChildrenOnTheGridEachWithItsOwnMeshCopy) {
    paintableDef.bridgeWidthSmooth = 0.5f;
    PaintableTiled* ground = MakeGround(10, 5, {0, -3, 0});
    // Tile 1 spans x 10 to 20, and the dab's r of 1.2 around x = 12 stays inside it. The tile
    // takes its height from the ground at −3, not from the dab's y of 4.
    ground->ApplyPaint({12, 4, 7}, 0.5f, {0, 0, 0, 1});
    Paintable* tile = ground->FindTile({1, 0});
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->transform()->parent(), ground->transform());
    EXPECT_EQ(tile->transform()->position(), glm::vec3(10, -3, 0));
    EXPECT_EQ(tile->transform()->rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(tile->gameObject()->layer, engine::Layers::NameToLayer("Pathfinding"));
    EXPECT_TRUE(tile->GetComponent<Tessel::Pooling::PooledObject>()->PoolId() >= 0) << "taken from a pool";
    const auto& mesh = tile->TileMesh();
    ASSERT_TRUE(mesh);
    // Painting rewrites a tile's mesh, so sharing the ground's base mesh would make one tile's
    // land appear in the others.
    EXPECT_NE(mesh, ground->baseMesh);
    EXPECT_EQ(mesh->name, "mesh_for_position_1-0");
    EXPECT_EQ(mesh->vertexCount(), 2601);
    EXPECT_TRUE(mesh->dynamic);
    EXPECT_EQ(tile->collider->mesh(), mesh);
    EXPECT_EQ(tile->mesh->mesh, mesh);

    // The band of a dab near the edge just reaches into the next tile, which is made for it
    // and holds the background everywhere else.
    ground->ApplyPaint({0.5f, 0, 5}, 0.5f, {0, 0, 0, 1});
    Paintable* grazed = ground->FindTile({-1, 0});
    ASSERT_NE(grazed, nullptr);
    EXPECT_GT(grazed->VertColors()[25 * 51 + 50].a, 0);  // world (0, 5): 0.5 from the centre
    // Column 40 lies at world x = −2, 2.5 from the dab's centre and beyond its reach of 1, so it
    // must keep the background.
    EXPECT_EQ(grazed->VertColors()[25 * 51 + 40], (engine::Color32{255, 255, 255, 0}));
    EXPECT_EQ(grazed->VertColors()[0], (engine::Color32{255, 255, 255, 0}));
}

TEST_F(TiledFixture, SetupOnAPreparedGroundKeepsTilesAndBaseMeshAndResetsThem) {
    PaintableTiled* ground = MakeGround();
    ground->ApplyPaint({5, 0, 5}, 1, {0, 0, 0, 1});
    const auto base = ground->baseMesh;
    const Coords before = TileCoords(*ground);
    // Called twice to show that repeating Setup is harmless to the structure: the base mesh and
    // the set of tiles survive, and only the paint is lost.
    ground->Setup();
    ground->Setup();
    EXPECT_EQ(ground->baseMesh, base);
    EXPECT_EQ(TileCoords(*ground), before);
    for (const auto& [c, tile] : *ground->tiles) EXPECT_TRUE(tile->IsEmpty());
}

// The tiles go back to their pool (destroying them left the pool a dead entry for each,
// with a warning); anything else under the ground is destroyed.
TEST_F(TiledFixture, ClearCompletelyReleasesTheTilesDestroysOtherChildrenAndStartsAfresh) {
    PaintableTiled* ground = MakeGround();
    ground->ApplyPaint({5, 0, 5}, 1, {0, 0, 0, 1});
    // The default band of 16 makes this dab create its own tile and three neighbours towards lower
    // x and z. Later counts of 4 rest on this.
    ASSERT_EQ(ground->tiles->size(), 4u);
    // The Ref turns false once its object is destroyed, which lets the test tell the call to
    // ClearCompletely from the end of the frame, when the marker really goes.
    engine::Ref<engine::GameObject> marker = engine.CreateGameObject("Marker", ground->transform());
    const auto base = ground->baseMesh;
    const auto& pools = Tessel::Pooling::PoolsManager::Instance()->Pools();
    ASSERT_EQ(pools.size(), 1u);
    // Held by reference, so the counts read below follow the pool as tiles leave it and come back.
    const auto& pool = pools.begin()->second;
    engine::LogCapture log;
    ground->ClearCompletely();
    EXPECT_TRUE(ground->tiles->empty());
    EXPECT_NE(ground->baseMesh, base);
    EXPECT_TRUE(marker) << "destroyed at the end of the frame";
    engine.Tick();
    EXPECT_FALSE(marker);
    EXPECT_EQ(ground->transform()->childCount(), 0);
    EXPECT_EQ(pool.freeObjects.size(), 4u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "destroyed whereas not ready"), 0);
    ground->ApplyPaint({5, 0, 5}, 1, {0, 0, 0, 1});
    EXPECT_EQ(ground->tiles->size(), 4u);
    EXPECT_EQ(pool.freeObjects.size(), 0u);
    // The total counts tiles in use as well as free ones. Staying at 4 means the second dab made
    // no new tile.
    EXPECT_EQ(pool.totalObjectsCount, 4) << "the released tiles are reused";
}

// Ready tiles wait in the pool with their meshes made; the first new tiles take them and
// keep those meshes. Only the first ground to take tiles from the pool tops it up.
TEST_F(TiledFixture, ReadyTilesWaitInThePoolWithTheirMeshesAndNewTilesTakeThem) {
    PaintableTiled* ground = MakeGround();
    ground->readyTiles = 3;
    ground->KeepTilesReady();
    EXPECT_TRUE(ground->tiles->empty());
    const auto& pools = Tessel::Pooling::PoolsManager::Instance()->Pools();
    ASSERT_EQ(pools.size(), 1u);
    const auto& pool = pools.begin()->second;
    ASSERT_EQ(pool.freeObjects.size(), 3u);
    // Meshes are remembered by address, because what matters is that a tile keeps the same mesh
    // object and not merely an equal one.
    std::set<const engine::Mesh*> readyMeshes;
    for (const auto& free : pool.freeObjects) {
        const Paintable* tile = free->GetComponent<Paintable>();
        ASSERT_TRUE(tile && tile->TileMesh());
        EXPECT_FALSE(tile->gameObject()->activeSelf());
        readyMeshes.insert(tile->TileMesh().get());
    }

    // The dab needs four tiles: three come from the pool and one has to be made. Each reused mesh
    // must also take the name of its new coordinates.
    ground->ApplyPaint({5, 0, 5}, 1, {0, 0, 0, 1});
    ASSERT_EQ(ground->tiles->size(), 4u);
    EXPECT_EQ(pool.totalObjectsCount, 4) << "three ready tiles and one new";
    int reused = 0;
    for (const auto& [c, tile] : *ground->tiles) {
        reused += readyMeshes.count(tile->TileMesh().get()) > 0;
        EXPECT_EQ(tile->TileMesh()->name,
                  "mesh_for_position_" + std::to_string(c.x) + "-" + std::to_string(c.y));
    }
    EXPECT_EQ(reused, 3);

    PaintableTiled* other = MakeGround(10, 5, {100, 0, 0});
    other->readyTiles = 3;
    // The pool's tiles were first taken by the other ground, so this call adds none, although no
    // tile is free and three are asked for.
    other->KeepTilesReady();
    EXPECT_EQ(pool.totalObjectsCount, 4) << "tiles were made for another ground";
    // The first ground may top up again: four tiles in use and three new free ones give a total of
    // 7.
    ground->KeepTilesReady();
    EXPECT_EQ(pool.freeObjects.size(), 3u);
    EXPECT_EQ(pool.totalObjectsCount, 7);
    ground->ClearCompletely();
    engine.Tick();
    // The clearing left all seven tiles free. This dab, at local (5, 5) of the second ground,
    // takes four of them and leaves three, so nothing has to be made.
    other->ApplyPaint({105, 0, 5}, 1, {0, 0, 0, 1});
    other->KeepTilesReady();
    EXPECT_EQ(pool.totalObjectsCount, 7) << "the second ground takes what the first gave back";
}

TEST_F(TiledFixture, TheBaseGridHasTruncatedSizeTimesResolutionQuadsASide) {
    const struct {
        float size, resolution;
        // The product is cut, not rounded: 10 × 5.09 = 50.9 gives 50 quads, and 4 × 2.6 = 10.4
        // gives 10. Vertices number one more than quads on each side, so 10 quads give 121.
        int n;
    } cases[] = {{10, 5, 50}, {10, 5.09f, 50}, {4, 2.6f, 10}};
    for (const auto& c : cases) {
        PaintableTiled* ground = MakeGround(c.size, c.resolution);
        ASSERT_TRUE(ground->baseMesh);
        EXPECT_EQ(ground->baseMesh->vertexCount(), (c.n + 1) * (c.n + 1));
        EXPECT_EQ(ground->baseMesh->name,
                  "base_mesh_resolution_" + std::to_string(c.n) + "-" + std::to_string(c.n));
        // The bounds reach up to 6.54, the full height that land gets at a dab's centre, so they
        // already cover whatever is painted later.
        EXPECT_EQ(ground->baseMesh->bounds.center, glm::vec3(c.size / 2, 6.54f / 2, c.size / 2));
        EXPECT_EQ(ground->baseMesh->bounds.size(), glm::vec3(c.size, 6.54f, c.size));
    }
}

TEST_F(TiledFixture, ADownwardRayAfterADabHitsTheLandAtTheHeightItsVerticesHold) {
    // With the ground lowered by 6.54, fully raised land lies at world y = 0. Vertex heights are
    // local to the tile, which is why the check adds the ground's height.
    PaintableTiled* ground = MakeGround(10, 5, {0, -6.54f, 0});
    ground->ApplyPaint({5, 0, 5}, 2, {0, 0, 0, 1});
    engine.Tick();
    const uint32_t mask = engine::Layers::GetMask({"Pathfinding"});
    Paintable* tile = ground->FindTile({0, 0});
    const struct {
        float x, z;
        int vertex;
    } points[] = {{5, 5, 25 * 51 + 25}, {8, 5, 25 * 51 + 40}, {5, 9.6f, 48 * 51 + 25}};
    // Each point lies exactly on a vertex: x = 8 is column 40 and z = 9.6 is row 48. The hit can
    // therefore be compared with one stored height, with no interpolation between neighbours.
    for (const auto& p : points) {
        engine::RaycastHit hit;
        ASSERT_TRUE(engine.Get<engine::PhysicsWorld>().Raycast({p.x, 20, p.z}, {0, -1, 0}, 50, mask, hit));
        EXPECT_NEAR(hit.point.y, -6.54f + tile->Vertices().Height(p.vertex), 1e-4)
            << "at " << p.x << ", " << p.z;
        EXPECT_EQ(hit.collider, tile->collider.Get());
    }
    EXPECT_NEAR(tile->Vertices().Height(25 * 51 + 25), 6.54f, 1e-6);
}

// Compares raw bytes, which is stricter than ==: 0.0 and −0.0 are equal as floats but differ here.
// Empty input is answered first because memcmp must not be given the null pointer that an empty
// vector's data() may return.
bool SameBits(const void* a, const void* b, size_t bytes) {
    return bytes == 0 || std::memcmp(a, b, bytes) == 0;
}
// Sizes are compared first, so the byte comparison never runs past the shorter vector. The element
// type has to be plain data without padding, since padding bytes could differ between equal
// values.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && SameBits(a.data(), b.data(), a.size() * sizeof(T));
}

// A tile taken back from the pool rewrites the mesh of its last use in place before its
// collider rejoins the world, so the collider builds one shape (from the new data), not two; what it holds is
// what a fresh tile holds, and the land painted on it is solid where its heights say.
TEST_F(TiledFixture, AReusedTileRewritesItsOldMeshInPlaceAndEqualsAFreshTile) {
    PaintableTiled* ground = MakeGround();
    ground->ApplyPaint({5, 0, 5}, 1, {0, 0, 0, 1});
    // Together with the dab this gives the tiles a history, and the check on uv2 below confirms
    // that there are old transitions for the reuse to clear.
    ground->RiseFromWater(1);
    engine.Tick();
    // Keyed by mesh and not by coordinates, because the pool may hand a tile back for a different
    // place in the grid.
    std::map<const engine::Mesh*, int> shapesOfMesh;
    for (const auto& [c, tile] : *ground->tiles) {
        ASSERT_FALSE(tile->TileMesh()->uv2.empty());
        shapesOfMesh[tile->TileMesh().get()] = tile->collider->ShapesBuilt();
    }
    ground->ClearCompletely();
    engine.Tick();
    // This ground paints first and so takes the four released tiles. The pool is then empty, which
    // forces the ground made next to build new ones to compare with.
    ground->ApplyPaint({25, 0, 25}, 1, {0, 0, 0, 1});
    PaintableTiled* fresh = MakeGround();
    fresh->ApplyPaint({25, 0, 25}, 1, {0, 0, 0, 1});
    engine.Tick();
    ASSERT_EQ(TileCoords(*ground), TileCoords(*fresh));
    for (const auto& [c, tile] : *ground->tiles) {
        const engine::Mesh& m = *tile->TileMesh();
        const engine::Mesh& f = *fresh->FindTile(c)->TileMesh();
        ASSERT_TRUE(shapesOfMesh.count(&m)) << "tile " << c.x << ", " << c.y << " keeps its old mesh";
        // The count from the first use is the base, so exactly one more shape is allowed. A second
        // would mean that the collider was built from the old data and then again from the new.
        EXPECT_EQ(tile->collider->ShapesBuilt(), shapesOfMesh[&m] + 1)
            << "one shape a use, built on rejoining the world, then refreshed in place";
        EXPECT_EQ(tile->collider->mesh().get(), &m);
        EXPECT_EQ(m.name, f.name);
        EXPECT_TRUE(m.dynamic);
        EXPECT_TRUE(SameBits(m.vertices, f.vertices));
        EXPECT_TRUE(SameBits(m.normals, f.normals));
        EXPECT_TRUE(SameBits(m.colors32, f.colors32));
        EXPECT_TRUE(SameBits(m.uv, f.uv));
        EXPECT_TRUE(SameBits(m.uv2, f.uv2)) << "the last use's transitions are gone";
        EXPECT_TRUE(SameBits(m.triangles, f.triangles));
        EXPECT_EQ(m.bounds.center, f.bounds.center);
        EXPECT_EQ(m.bounds.extents, f.bounds.extents);
    }
    // Both grounds lie in the same place, so the fresh one has to leave the world before the ray
    // can be sure to meet the reused tile.
    fresh->gameObject()->SetActive(false);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine.Get<engine::PhysicsWorld>().Raycast({25, 20, 25}, {0, -1, 0}, 50,
                                                           engine::Layers::GetMask({"Pathfinding"}), hit));
    Paintable* centre = ground->FindTile({2, 2});
    EXPECT_EQ(hit.collider, centre->collider.Get());
    EXPECT_NEAR(hit.point.y, centre->Vertices().Height(25 * 51 + 25), 1e-4);
    // Agreement with the stored height would also hold for a flat tile; this makes sure that land
    // was really raised.
    EXPECT_GT(hit.point.y, 1.0f);
}

// Two grounds take the same strokes: one reads its tiles after every dab, so each dab is
// applied on its own; the other leaves a frame's dabs queued (more than a queue holds in one
// frame) for the tail work, which runs the tiles on worker threads. Every vertex and every
// mesh channel must come out bit for bit the same.
TEST_F(TiledFixture, DabsBatchedForTheTailOnWorkerThreadsLeaveTheSameTilesAsDabsAppliedOneByOne) {
    PaintableTiled* oneByOne = MakeGround();
    PaintableTiled* batched = MakeGround();
    // Paints, erases and paints with half alpha. The colour changes every 7 dabs, so that later
    // strokes overlap earlier ones and a wrong order would show in the result.
    const engine::Color colors[] = {{0, 0, 0, 1}, {0, 0, 0, 0}, {0.2f, 0.5f, 0.9f, 0.5f}};
    int dab = 0;
    for (int frame = 0; frame < 3; ++frame) {
        // Frames of 40, 150 and 40 dabs: the middle one is there to overfill a tile's queue, the
        // others for ordinary frames.
        const int dabs = frame == 1 ? 150 : 40;
        for (int d = 0; d < dabs; ++d, ++dab) {
            // The remainders make a fixed pattern with no random input: x runs from −6 to about
            // 23.2, z from 3 down to about −7.3, and the radius from 0.5 to 1.3. It crosses
            // several tile edges on both axes.
            const glm::vec3 at(-6.0f + 0.37f * (dab % 80), 0, 3.0f - 0.21f * (dab % 50));
            const float radius = 0.5f + 0.1f * (dab % 9);
            const engine::Color& c = colors[(dab / 7) % 3];
            oneByOne->ApplyPaint(at, radius, c);
            // Called only for its effect: reading the vertices applies the dab just queued, before
            // the next one arrives.
            for (auto& [coords, tile] : *oneByOne->tiles) tile->Vertices();
            batched->ApplyPaint(at, radius, c);
        }
        ApplyTileChanges();
        engine.Tick();
    }
    ASSERT_GE(batched->tiles->size(), 4u);
    ASSERT_EQ(TileCoords(*batched), TileCoords(*oneByOne));
    for (const auto& [coords, ref] : *oneByOne->tiles) {
        SCOPED_TRACE(testing::Message() << "tile " << coords.x << ", " << coords.y);
        const PaintableVertices& a = ref->Vertices();
        const PaintableVertices& b = batched->FindTile(coords)->Vertices();
        // Counts the vertices that differ and checks the sum, so a broken tile reports one failure
        // with a number instead of one for each vertex.
        int differing = 0;
        for (int k = 0; k < a.Count(); ++k) {
            const float ha = a.Height(k), hb = b.Height(k);
            const glm::vec3 ta = a.Transition(k), tb = b.Transition(k);
            differing += !(a.VertColors()[k] == b.VertColors()[k]) || !SameBits(&ha, &hb, sizeof ha) ||
                         !SameBits(&ta, &tb, sizeof ta);
        }
        EXPECT_EQ(differing, 0);
        const engine::Mesh& ma = *ref->TileMesh();
        const engine::Mesh& mb = *batched->FindTile(coords)->TileMesh();
        EXPECT_TRUE(SameBits(ma.vertices, mb.vertices));
        EXPECT_TRUE(SameBits(ma.normals, mb.normals));
        EXPECT_TRUE(SameBits(ma.colors32, mb.colors32));
        EXPECT_TRUE(SameBits(ma.uv2, mb.uv2));
    }
    // Since some of the dabs erase, two empty grounds would also compare equal. This shows that
    // land was left to compare.
    EXPECT_FALSE(batched->FindTile({0, 0})->IsEmpty());
}

TEST_F(TiledFixture, PaintingBeforeSetupAssertsAndBadNumbersAreReportedAndIgnored) {
    auto* ground = engine.CreateGameObject("Ground", core->transform())->AddComponent<PaintableTiled>();
    // The assertion is caught and its text compared, so the test covers both that exactly one is
    // raised and that it names the ground.
    EXPECT_EQ(
        testsupport::AssertsDuring([&] {
            ground->ApplyPaint({1, 0, 1}, 1, {0, 0, 0, 1});
        }),
        std::vector<std::string>{"PaintableTiled 'Ground': ApplyPaint before Setup; the dab is ignored"});
    engine::LogCapture log;
    ground->tilePrefab = engine.GetAssets().LoadTemplate<Paintable>("ground/tile.json");
    ground->Setup();
    // Each dab has one bad number: a position that is not a number, an infinite radius, and a
    // finite x whose tile index, about 1e29, fits no int. Each has to be refused before a tile is
    // created, with a warning of its own.
    ground->ApplyPaint({NAN, 0, 1}, 1, {0, 0, 0, 1});
    ground->ApplyPaint({1, 0, 1}, INFINITY, {0, 0, 0, 1});
    ground->ApplyPaint({1e30f, 0, 1}, 1, {0, 0, 0, 1});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "is ignored"), 3);
    EXPECT_TRUE(ground->tiles->empty());
}

}  // namespace
