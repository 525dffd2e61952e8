/*
 * Exercises single tiles outside any tiled ground, following a dab from the working vertex arrays
 * to the tile's mesh. A dab marks the tile as pending; the frame's tail work in Tick, or Settle,
 * then sends the arrays to the mesh in one update, so the tests compare mesh versions before and
 * after that point. Evaporation runs in the same frames, which is why several tests count ticks.
 * The grids are 50 × 50 quads over 10 units: vertices lie 0.2 apart, 51 to a row along x, so index
 * 25 * 51 + 25 is the vertex at local (5, 5).
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "game/ground/GroundTestSupport.h"
#include "game/ground/MeshDataColor.h"

namespace {

using engine::Color32;

// The material has to be in the tuning before MakeTile runs, because the tile's Setup is what puts
// it on the renderer.
struct PaintableFixture : GroundScene {
    engine::Material material;
    PaintableFixture() { paintableDef.paintMaterial = &material; }
};

// Alpha is what tells painted from unpainted: the background is white with alpha 0, and a tile
// holding only that counts as empty. The speed is set before MakeTile because Setup gives the tile
// its evapSpeed. 50 quads a side make 51 × 51 = 2601 vertices.
TEST_F(PaintableFixture, SetupLeavesEveryVertexFlatUnpaintedAndWhite) {
    paintableDef.paintEvapSpeed = 3;
    Paintable* tile = MakeTile();
    EXPECT_EQ(tile->TotalVertexCount(), 2601);
    EXPECT_TRUE(tile->IsEmpty());
    EXPECT_FALSE(tile->needEvapCheck);
    EXPECT_EQ(tile->evapSpeed, 3);
    EXPECT_EQ(tile->renderer->material, &material);
    EXPECT_EQ(tile->BGColor(), (Color32{255, 255, 255, 0}));
    for (int k = 0; k < tile->TotalVertexCount(); ++k) {
        ASSERT_EQ(tile->VertColors()[k], (Color32{255, 255, 255, 0}));
        ASSERT_EQ(tile->Vertices().Height(k), 0);
    }
}

// Every dab changes the working arrays at once; the mesh gets them in one go before the next
// physics step or drawing, the same single update for one dab as for many.
TEST_F(PaintableFixture, TheMeshTakesAFramesDabsInOneUpdate) {
    Paintable* tile = MakeTile();
    // Sends whatever Setup left pending, so that the versions counted below come from the dabs
    // alone.
    ApplyTileChanges();
    const engine::Mesh& mesh = *tile->TileMesh();
    // Returns how far the mesh's version moves in a frame with this many dabs. The dabs sit 1
    // apart from x = 2, and the version must stand still until the tick.
    auto versionsForDabs = [&](int dabs) {
        const uint64_t before = mesh.Version();
        for (int i = 0; i < dabs; ++i) tile->ApplyPaint({2.0f + i, 0, 5}, 1, {0, 0, 0, 1});
        EXPECT_TRUE(tile->HasPendingChanges());
        EXPECT_EQ(mesh.Version(), before) << "nothing is sent before the frame's update";
        engine.Tick();
        EXPECT_FALSE(tile->HasPendingChanges());
        return mesh.Version() - before;
    };
    const uint64_t one = versionsForDabs(1);
    EXPECT_EQ(versionsForDabs(5), one);
    EXPECT_TRUE(tile->needEvapCheck);
    const PaintableVertices& v = tile->Vertices();
    for (int k = 0; k < v.Count(); ++k) {
        ASSERT_EQ(mesh.vertices[k].y, v.Height(k)) << "vertex " << k;
        ASSERT_EQ(mesh.colors32[k], v.VertColors()[k]) << "vertex " << k;
        ASSERT_EQ(mesh.uv2[k], v.Transition(k)) << "vertex " << k;
    }
    // Index 25 * 51 + 10 is local (2, 5), the centre of the first dab, so the comparison above did
    // not merely match flat arrays.
    EXPECT_GT(mesh.vertices[25 * 51 + 10].y, 0);
    EXPECT_NEAR(glm::length(mesh.normals[0]), 1, 1e-5);
}

// A level's warm-up ends with Settle: the land it changed is in the mesh and solid for ray
// casts before the first frame runs, and that frame has no tile left to send.
TEST_F(PaintableFixture, SettleSendsTheChangedTilesSoTheFirstFrameHasNoneLeft) {
    Paintable* tile = MakeTile();
    ApplyTileChanges();
    const engine::Mesh& mesh = *tile->TileMesh();
    const uint64_t before = mesh.Version();
    tile->ApplyPaint({5, 0, 5}, 2, {0, 0, 0, 1});
    ASSERT_EQ(engine.Get<PaintableTilesSync>().PendingCount(), 1);
    engine.Settle();
    EXPECT_EQ(engine.Get<PaintableTilesSync>().PendingCount(), 0);
    EXPECT_FALSE(tile->HasPendingChanges());
    EXPECT_NE(mesh.Version(), before);
    const int centre = 25 * 51 + 25;
    EXPECT_GT(tile->Vertices().Height(centre), 0);
    EXPECT_EQ(mesh.vertices[centre].y, tile->Vertices().Height(centre));
    engine::RaycastHit hit;
    // The ray goes straight down through the centre vertex, so the hit needs no interpolation
    // between heights. It shows that Settle updated the collider as well as the mesh.
    ASSERT_TRUE(engine.Get<engine::PhysicsWorld>().Raycast({5, 20, 5}, {0, -1, 0}, 50, ~0u, hit));
    EXPECT_NEAR(hit.point.y, tile->Vertices().Height(centre), 1e-4);
    const uint64_t settled = mesh.Version();
    engine.Tick();
    EXPECT_EQ(mesh.Version(), settled) << "the first frame sends nothing again";
}

TEST_F(PaintableFixture, AResetLowersAtOnceAndLeavesTheLastDabsTransitionsInTheMesh) {
    Paintable* tile = MakeTile();
    engine.Tick();
    tile->ApplyPaint({5, 0, 5}, 2, {0, 0, 0, 1});
    // Taken as a copy before the reset, which writes transitions of its own into the working
    // record. The vertex is at local (6, 5), 1 from the dab's centre and inside its radius of 2,
    // so the dab had raised it.
    const glm::vec3 dabTransition = tile->Vertices().Transition(25 * 51 + 30);
    tile->ResetToBG();  // in the same frame as the dab
    engine.Tick();
    EXPECT_TRUE(tile->IsEmpty());
    EXPECT_FALSE(tile->needEvapCheck);
    EXPECT_EQ(tile->TileMesh()->vertices[25 * 51 + 30].y, 0);
    EXPECT_EQ(tile->TileMesh()->uv2[25 * 51 + 30], dabTransition);
    EXPECT_NE(tile->Vertices().Transition(25 * 51 + 30), dabTransition)
        << "the reset's own record stays working";
}

TEST_F(PaintableFixture, CompleteToTheCurrentAlphaChangesNoVertexButStillSendsTheMeshAndSetsTheFlag) {
    Paintable* tile = MakeTile();
    engine.Tick();
    const uint64_t version = tile->TileMesh()->Version();
    // The target alpha of 0 is what each vertex already holds, so the grey is not written either
    // and vertex 100 stays white. The evaporation flag and the mesh update do not depend on a
    // vertex having changed.
    tile->Complete({0.3f, 0.3f, 0.3f, 0}, true);
    EXPECT_TRUE(tile->needEvapCheck);
    EXPECT_TRUE(tile->IsEmpty());
    EXPECT_EQ(tile->VertColors()[100], (Color32{255, 255, 255, 0}));
    engine.Tick();
    EXPECT_GT(tile->TileMesh()->Version(), version);
}

TEST_F(PaintableFixture, EvaporationRunsWhileArmedAndDisarmsOnThePassThatChangesNothing) {
    paintableDef.paintEvapSpeed = 51 * 60;  // 51 alpha units a frame at 60 frames a second
    Paintable* tile = MakeTile();
    tile->ApplyPaint({5, 0, 5}, 3, {0, 0, 0, 1});
    // Full alpha is 255 and each pass takes 51, so five passes bring the centre to 0. The tile
    // stays armed until a sixth pass finds nothing to lower.
    engine.RunFrames(5);
    EXPECT_TRUE(tile->IsEmpty());
    EXPECT_TRUE(tile->needEvapCheck) << "the fifth pass still changed the centre";
    engine.Tick();
    EXPECT_FALSE(tile->needEvapCheck);
    EXPECT_EQ(tile->TileMesh()->vertices[25 * 51 + 25].y, 0);

    // A loaded tile is not armed; ForceEvaporation runs the pass anyway.
    Paintable* loaded = MakeTile();
    // One value per vertex, 1.0 giving alpha 255. The plain tick leaves that alone, while the
    // forced one takes a single step: 255 − 51 = 204.
    loaded->UpdateHeights(MeshDataColor{std::vector<float>(2601, 1.0f)});
    engine.Tick();
    EXPECT_EQ(loaded->VertColors()[0].a, 255);
    loaded->ForceEvaporation = true;
    engine.Tick();
    EXPECT_EQ(loaded->VertColors()[0].a, 204);

    // Changed before the next MakeTile so that this tile is set up with speed 0. Neither the dab's
    // arming nor ForceEvaporation may then lower its alpha.
    paintableDef.paintEvapSpeed = 0;
    Paintable* permanent = MakeTile();
    permanent->ApplyPaint({5, 0, 5}, 3, {0, 0, 0, 1});
    permanent->ForceEvaporation = true;
    engine.RunFrames(3);
    EXPECT_EQ(permanent->VertColors()[25 * 51 + 25].a, 255);
}

// The x scale of 2 puts local column 10 at world x = 4, the stretched dab's centre, and spaces its
// columns 0.4 apart. Column 13 is 1.2 away, where 0.25 × 1.44 = 0.36 exceeds the cap of 0.25. The
// plain tile uses the distance itself, not its square.
TEST_F(PaintableFixture, UnderNonUniformScaleTransitionsLastAQuarterOfTheSquaredWorldDistance) {
    Paintable* stretched = MakeTile(50, 10, {}, {2, 1, 1});
    Paintable* plain = MakeTile(50, 10, {0, 0, 20});
    stretched->ApplyPaint({4, 0, 5}, 2, {0, 0, 0, 1});
    plain->ApplyPaint({2.4f, 0, 25}, 2, {0, 0, 0, 1});
    const int row = 25 * 51;
    EXPECT_EQ(stretched->Vertices().Transition(row + 10).z, 0);              // at the centre
    EXPECT_NEAR(stretched->Vertices().Transition(row + 11).z, 0.04f, 1e-6);  // 0.4 away: 0.25 x 0.16
    EXPECT_EQ(stretched->Vertices().Transition(row + 13).z, 0.25f);          // 1.2 away: capped
    EXPECT_NEAR(plain->Vertices().Transition(row + 14).z, 0.1f, 1e-6);       // 0.4 away, uniform: 0.25 x 0.4
}

// The argument is a vertex index, valid from 0 to 2600. Both 2601, one past the end, and −1 answer
// the background instead of reading outside the arrays.
TEST_F(PaintableFixture, GetColorAtPositionLogsTheIndexAndAnswersTheBackgroundPastTheLastVertex) {
    Paintable* tile = MakeTile();
    tile->ApplyPaint({0, 0, 0}, 1, {0, 0, 0, 1});
    engine::LogCapture log;
    EXPECT_EQ(tile->GetColorAtPosition(0), (engine::Color{0, 0, 0, 1}));
    EXPECT_TRUE(log.Contains("index: 0"));
    EXPECT_EQ(tile->GetColorAtPosition(2601), (engine::Color{1, 1, 1, 0}));
    EXPECT_EQ(tile->GetColorAtPosition(-1), (engine::Color{1, 1, 1, 0}));
}

// Setup reports the absent mesh filter once and leaves the tile not set up. Painting, resetting
// and a whole frame must then pass without vertices to work on.
TEST_F(PaintableFixture, ATileWithoutAMeshSaysSoAndIgnoresPaint) {
    auto* tile = engine.CreateGameObject("Bare", core->transform())->AddComponent<Paintable>();
    engine::LogCapture log;
    tile->Setup();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "needs a mesh filter"), 1);
    EXPECT_FALSE(tile->IsSetUp());
    tile->ApplyPaint({0, 0, 0}, 1, {0, 0, 0, 1});
    tile->ResetToBG();
    engine.Tick();
    EXPECT_EQ(tile->TotalVertexCount(), 0);
}

}  // namespace
