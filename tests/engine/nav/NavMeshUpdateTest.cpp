/*
 * Checks how a navigation mesh is built in one go, and how it is updated on a worker while path
 * queries go on using the old mesh. The fixture registers a mesh over a row of five ground tiles
 * with the engine's NavMesh; its tests change the source list, ask for an update and compare path
 * status, rebuilt tiles and source versions around the swap. An update goes from request to worker
 * to swap, and the swap needs an engine tick or a FinishUpdate call. One update runs at a time,
 * with at most one request waiting behind it. The tests outside the fixture cover destruction
 * during an update and input that is refused or skipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "NavTestGround.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"

namespace {

using engine::NavPathStatus;

// A land map answers true for land and false for water at a world x and z.
bool AllLand(float, float) { return true; }
// Water across the section at x 23..27 (inside ground tile 2).
bool Cut(float x, float) { return x < 23.0f || x > 27.0f; }

// The two ends stand on ground tiles 0 and 4, each 10 units long, so a path between them has to
// pass x 23..27. With the Cut map there it can only be Partial, which is how the tests tell the
// old mesh from the new one.
const glm::vec3 kWest{3, 1.5f, 5};
const glm::vec3 kEast{47, 1.5f, 5};

// Member order matters here: nav is taken from engine, so engine is declared first, and data comes
// last so that it is destroyed while the subsystem it was added to still exists.
class NavMeshUpdateTest : public ::testing::Test {
protected:
    // The mesh is added to the subsystem because PathStatus asks nav and not data. This build
    // counts as the first one of each tile, so later build counts start from 1.
    void SetUp() override {
        nav.Add(data);
        ASSERT_TRUE(data.Build(settings, sources));
    }
    NavPathStatus PathStatus(const glm::vec3& from, const glm::vec3& to) {
        engine::NavPath path;
        nav.CalculatePath(from, to, engine::NavAreas::kAllAreas, path);
        return path.status;
    }
    // Ticks frames until the update is in effect.
    void RunUntilDone(const engine::NavMeshUpdateOperation& op) {
        // Waiting for the worker before each tick keeps the frame count low however slow the
        // machine is. The limit of 2000 frames turns an update that does not finish into a failure
        // instead of a hang.
        for (int frame = 0; frame < 2000 && !op.isDone(); ++frame) {
            navtest::WaitForWorker(data);
            engine.Tick();
        }
        // A failed ASSERT leaves just this helper, so the calling test still runs its remaining
        // checks.
        ASSERT_TRUE(op.isDone());
    }

    engine::Engine engine;
    engine::NavMesh& nav = engine.Get<engine::NavMesh>();
    engine::NavBuildSettings settings = navtest::Section(5, 1);
    std::vector<engine::NavSource> sources = navtest::Ground(5, 1, AllLand);
    engine::NavMeshData data;
};

TEST_F(NavMeshUpdateTest, CuttingTheLandRebuildsOnlyTheChangedTilesAndQueriesSeeTheOldMeshUntilTheSwap) {
    ASSERT_EQ(PathStatus(kWest, kEast), NavPathStatus::Complete);
    // The replacement tile carries version 2 where the built one has version 1; the last check of
    // the test reads that version back from the mesh.
    sources[2] = navtest::GroundTile(2, 0, 2, Cut);
    engine::NavMeshUpdateOperation op = data.UpdateAsync(settings, sources);
    EXPECT_TRUE(data.IsUpdating());

    ASSERT_TRUE(navtest::WaitForWorker(data));
    EXPECT_EQ(PathStatus(kWest, kEast), NavPathStatus::Complete);  // built, not yet in effect
    EXPECT_FALSE(op.isDone());

    engine.Tick();  // the swap happens at the start of the frame
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(op.wasApplied());
    EXPECT_FALSE(data.IsUpdating());
    EXPECT_EQ(PathStatus(kWest, kEast), NavPathStatus::Partial);

    // The cut lies inside navigation tile 2, away from its neighbours' borders.
    const auto& last = data.LastUpdate();
    EXPECT_FALSE(last.full);
    EXPECT_EQ(last.tiles, (std::vector<glm::ivec2>{{2, 0}}));
    // One build from SetUp for every tile, plus a second one for tile 2 alone.
    const int builds[] = {1, 1, 2, 1, 1};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(data.TileBuildCount(x, 0), builds[x]) << "tile " << x;
    EXPECT_EQ(data.Sources()[2].version, 2u);
}

// On a fixed swap frame the update goes in effect exactly that many frames after it
// started: not earlier though the worker is done, and not later though it is not (the
// main thread waits). A request queued behind it counts from the frame it starts in.
TEST_F(NavMeshUpdateTest, OnAFixedSwapFrameAnUpdateGoesInEffectOnThatFrameWhateverTheWorkersPace) {
    // For 3, the first update starts before tick 1 and swaps on tick 3; the queued one starts in
    // that same frame and swaps on tick 6. For 1 the swaps fall on ticks 1 and 2.
    for (const int swapAfter : {1, 3}) {
        SCOPED_TRACE("swapAfterFrames " + std::to_string(swapAfter));
        nav.swapAfterFrames = swapAfter;
        auto cutSources = sources;
        // Gives versions 4 and 8. The mesh holds version 1 of this tile at the start of both
        // rounds, as the queued request puts the uncut sources back.
        cutSources[2] = navtest::GroundTile(2, 0, 2 + 2 * swapAfter, Cut);
        // The full rebuild of changed settings keeps the worker busy past the first swap
        // frame's start unless the main thread waits for it.
        settings.agentRadius = settings.agentRadius == 0.4f ? 0.45f : 0.4f;
        engine::NavMeshUpdateOperation op = data.UpdateAsync(settings, cutSources);
        engine::NavMeshUpdateOperation queued = data.UpdateAsync(settings, sources);
        for (int frame = 1; frame < swapAfter; ++frame) {
            // With the worker known to be done, an unfinished handle shows that the frame count is
            // what holds the swap back.
            ASSERT_TRUE(navtest::WaitForWorker(data));
            engine.Tick();
            EXPECT_FALSE(op.isDone()) << "frame " << frame;
        }
        engine.Tick();
        EXPECT_TRUE(op.wasApplied());
        EXPECT_EQ(data.LastUpdate().frames, swapAfter);
        EXPECT_EQ(PathStatus(kWest, kEast), NavPathStatus::Partial);
        // No waiting for the worker here: on the swap frame the main thread has to wait for it if
        // it is still busy.
        for (int frame = 1; frame < swapAfter; ++frame) engine.Tick();
        EXPECT_FALSE(queued.isDone());
        engine.Tick();
        EXPECT_TRUE(queued.wasApplied());
        EXPECT_EQ(PathStatus(kWest, kEast), NavPathStatus::Complete);
    }
}

TEST_F(NavMeshUpdateTest, TheTilesRebuiltAreThoseThatWhatChangedReachesInto) {
    struct Case {
        const char* name;
        float cutFrom, cutTo;  // water across ground tile 2 between these x
        bool otherTriangles;   // the tile comes back with a different triangle list
        // Compared as a whole vector, so the order of the tiles counts too.
        std::vector<glm::ivec2> tiles;
    };
    const Case cases[] = {
        {"a cut in the middle of the tile", 23, 27, false, {{2, 0}}},
        // The moved triangles reach x 20.2, inside tile 1's one-unit build border.
        {"a cut beside tile 1", 20.3f, 22, false, {{1, 0}, {2, 0}}},
        // Then the whole source counts as changed, and its bounds reach tiles 1 to 3.
        {"a cut with other triangles", 23, 27, true, {{1, 0}, {2, 0}, {3, 0}}},
    };
    uint64_t version = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the uncut land back, so that what one case changed does not show up in the tiles of
        // the next.
        ASSERT_TRUE(data.Build(settings, sources));
        auto changed = sources;
        changed[2] = navtest::GroundTile(2, 0, ++version,
                                         [&](float x, float) { return x < c.cutFrom || x > c.cutTo; });
        if (c.otherTriangles) {
            auto geometry = std::make_shared<engine::NavSourceGeometry>(*changed[2].geometry);
            // Drops the last triangle and leaves the vertices alone. The edit is made on a copy,
            // which then replaces the tile's shared geometry.
            geometry->indices.resize(geometry->indices.size() - 3);
            changed[2].geometry = geometry;
        }
        RunUntilDone(data.UpdateAsync(settings, changed));
        EXPECT_EQ(data.LastUpdate().tiles, c.tiles);
        EXPECT_EQ(PathStatus(kWest, kEast), NavPathStatus::Partial);
    }
}

TEST_F(NavMeshUpdateTest, AnUpdateWithNothingChangedBuildsNoTile) {
    engine::NavMeshUpdateOperation op = data.UpdateAsync(settings, sources);
    RunUntilDone(op);
    EXPECT_TRUE(op.wasApplied());
    EXPECT_TRUE(data.LastUpdate().tiles.empty());
    // Still the one build from SetUp.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(data.TileBuildCount(x, 0), 1);
}

TEST_F(NavMeshUpdateTest, ARemovedSourceRebuildsTheTilesItReached) {
    sources.pop_back();  // ground tile 4 is gone
    RunUntilDone(data.UpdateAsync(settings, sources));
    // Ground tile 4 covers x 40..50, and its edge at 40 lies in the build border of navigation
    // tile 3, so that tile is rebuilt as well.
    EXPECT_EQ(data.LastUpdate().tiles, (std::vector<glm::ivec2>{{3, 0}, {4, 0}}));
    EXPECT_EQ(PathStatus(kWest, kEast), NavPathStatus::Partial);
    // Tile 4 has no ground left and no longer counts as a tile.
    EXPECT_EQ(data.TileCount(), 4);
}

TEST_F(NavMeshUpdateTest, UpdatesAskedForWhileOneRunsFollowItAndTheNewestRequestWins) {
    auto cutSources = sources;
    cutSources[2] = navtest::GroundTile(2, 0, 2, Cut);
    engine::NavMeshUpdateOperation first = data.UpdateAsync(settings, cutSources);
    // This request waits behind the first, and the next line replaces it. Its handle then follows
    // the newest request: it ends as applied although its own cut sources are not what went in.
    engine::NavMeshUpdateOperation second = data.UpdateAsync(settings, cutSources);
    engine::NavMeshUpdateOperation newest = data.UpdateAsync(settings, sources);  // the land is back
    RunUntilDone(first);
    // One swap finishes one update; the waiting request only starts once the first is in effect.
    EXPECT_FALSE(newest.isDone());
    EXPECT_EQ(PathStatus(kWest, kEast), NavPathStatus::Partial);
    RunUntilDone(newest);
    EXPECT_TRUE(second.isDone());
    EXPECT_TRUE(second.wasApplied());
    EXPECT_EQ(PathStatus(kWest, kEast), NavPathStatus::Complete);
    // Version 1 is the uncut tile, so the mesh took its sources from the newest request.
    EXPECT_EQ(data.Sources()[2].version, 1u);
}

TEST_F(NavMeshUpdateTest, ChangedSettingsRebuildEveryTileOnTheWorker) {
    // The sources stay the same, so the changed radius alone is what makes this a full rebuild.
    settings.agentRadius = 0.6f;
    engine::NavMeshUpdateOperation op = data.UpdateAsync(settings, sources);
    EXPECT_EQ(PathStatus(kWest, kEast), NavPathStatus::Complete);  // the old mesh still answers
    RunUntilDone(op);
    EXPECT_TRUE(data.LastUpdate().full);
    EXPECT_EQ(data.LastUpdate().tiles.size(), 5u);
    EXPECT_EQ(data.Settings().agentRadius, 0.6f);
    EXPECT_EQ(PathStatus(kWest, kEast), NavPathStatus::Complete);
}

TEST_F(NavMeshUpdateTest, AFullBuildSupersedesARunningUpdate) {
    auto cutSources = sources;
    cutSources[2] = navtest::GroundTile(2, 0, 2, Cut);
    // This update carries the uncut land and the Build below the cut one. If the superseded result
    // still came in on the tick, the path would be Complete again.
    engine::NavMeshUpdateOperation op = data.UpdateAsync(settings, sources);
    ASSERT_TRUE(data.Build(settings, cutSources));
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(data.IsUpdating());
    engine.Tick();
    EXPECT_EQ(PathStatus(kWest, kEast), NavPathStatus::Partial);
}

// The mesh's one worker takes update after update, some with a request waiting behind
// them and some refused; the handles of past updates keep their outcome meanwhile.
TEST_F(NavMeshUpdateTest, UpdateAfterUpdateGoesInEffectAndEarlierHandlesKeepTheirOutcome) {
    engine::LogCapture log;
    engine::NavBuildSettings bad = settings;
    bad.cellSize = 0;
    // Refused at once for its zero cell size, so it does not hold up the request after it. Both
    // handles are read again after the last round.
    const engine::NavMeshUpdateOperation refused = data.UpdateAsync(bad, sources);
    const engine::NavMeshUpdateOperation first = data.UpdateAsync(settings, sources);
    // FinishUpdate puts the running update in effect without a tick.
    ASSERT_TRUE(data.FinishUpdate());
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool cut = round % 2 == 0;
        auto next = sources;
        // Even rounds cut the land and odd ones restore it, so the path status flips every round.
        // The version runs from 2 to 13 and is new each time.
        next[2] = navtest::GroundTile(2, 0, 2 + round, cut ? Cut : AllLand);
        const engine::NavMeshUpdateOperation op = data.UpdateAsync(settings, next);
        if (round % 3 == 0) {
            const engine::NavMeshUpdateOperation waiting = data.UpdateAsync(settings, next);
            EXPECT_TRUE(data.UpdateAsync(bad, sources).isDone());  // refused, the waiting one kept
            // The first call finishes op and leaves the waiting request to run; a second call is
            // needed to finish that one.
            ASSERT_TRUE(data.FinishUpdate());
            EXPECT_TRUE(op.wasApplied());
            EXPECT_FALSE(waiting.isDone());
            ASSERT_TRUE(data.FinishUpdate());
            EXPECT_TRUE(waiting.wasApplied());
        } else {
            ASSERT_TRUE(data.FinishUpdate());
            EXPECT_TRUE(op.wasApplied());
        }
        EXPECT_FALSE(data.IsUpdating());
        EXPECT_EQ(data.Sources()[2].version, 2u + round);
        EXPECT_EQ(PathStatus(kWest, kEast), cut ? NavPathStatus::Partial : NavPathStatus::Complete);
    }
    EXPECT_TRUE(first.wasApplied());
    EXPECT_TRUE(refused.isDone());
    EXPECT_FALSE(refused.wasApplied());
}

TEST(NavMeshData, DestroyingItWhileAnUpdateRunsIsSafe) {
    engine::NavBuildSettings settings = navtest::Section(6, 6);
    auto sources = navtest::Ground(6, 6, AllLand);
    // Declared outside the block, so the handle outlives both the mesh and the engine.
    engine::NavMeshUpdateOperation op;
    {
        engine::Engine engine;
        auto data = std::make_unique<engine::NavMeshData>();
        engine.Get<engine::NavMesh>().Add(*data);
        op = data->UpdateAsync(settings, sources);  // no mesh yet: all 36 tiles on the worker
        const engine::NavMeshUpdateOperation waiting = data->UpdateAsync(settings, sources);
        EXPECT_TRUE(data->IsUpdating());
        // Destroying the mesh ends the running and the waiting update as done but not applied, and
        // takes the mesh off the subsystem's list.
        data.reset();
        EXPECT_TRUE(op.isDone());
        EXPECT_FALSE(op.wasApplied());
        EXPECT_TRUE(waiting.isDone());
        EXPECT_FALSE(waiting.wasApplied());
        EXPECT_TRUE(engine.Get<engine::NavMesh>().Meshes().empty());
        engine.Tick();
    }
    // The subsystem may also go first: the mesh then has nothing to leave.
    auto data = std::make_unique<engine::NavMeshData>();
    {
        // Here the engine ends with the update still under way, and the mesh is destroyed after
        // it.
        engine::Engine engine;
        engine.Get<engine::NavMesh>().Add(*data);
        data->UpdateAsync(settings, sources);
    }
    data.reset();
}

TEST(NavMeshData, BadSettingsAreRefusedWithTheReasonAndKeepTheMesh) {
    engine::NavMeshData data;
    auto sources = navtest::Ground(1, 1, AllLand);
    ASSERT_TRUE(data.Build(navtest::Section(1, 1), sources));
    struct Case {
        // Text that the logged error has to contain.
        const char* reason;
        void (*spoil)(engine::NavBuildSettings&);
    };
    // Each case spoils one field of otherwise good settings, so the logged reason can only come
    // from that field.
    const Case cases[] = {
        {"cell size", [](engine::NavBuildSettings& s) { s.cellSize = 0; }},
        {"tile size", [](engine::NavBuildSettings& s) { s.tileSize = 3; }},
        {"agent slope", [](engine::NavBuildSettings& s) { s.agentSlope = 90; }},
        {"bounds", [](engine::NavBuildSettings& s) { s.bounds.extents.y = std::nanf(""); }},
        {"tiles", [](engine::NavBuildSettings& s) { s.bounds.extents.x = 1e5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        engine::NavBuildSettings bad = navtest::Section(1, 1);
        c.spoil(bad);
        engine::LogCapture log;
        EXPECT_FALSE(data.Build(bad, sources));
        engine::NavMeshUpdateOperation op = data.UpdateAsync(bad, sources);
        EXPECT_TRUE(op.isDone());
        EXPECT_FALSE(op.wasApplied());
        // One error from Build and one from UpdateAsync.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.reason), 2);
    }
    // The one tile built before the loop is still there after ten refusals.
    EXPECT_EQ(data.TileCount(), 1);
}

TEST(NavMeshData, SourcesWithoutGeometryOrWithARepeatedIdAreSkippedWithAWarning) {
    engine::NavMeshData data;
    auto sources = navtest::Ground(2, 1, AllLand);
    // Four sources go in: two good ones, a repeat of the first and one with an id but no geometry.
    // The build still succeeds with the two good ones.
    sources.push_back(sources[0]);
    engine::NavSource orphan;
    orphan.id = 77;
    sources.push_back(orphan);
    engine::LogCapture log;
    ASSERT_TRUE(data.Build(navtest::Section(2, 1), sources));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "given twice"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "source 77 has no geometry"), 1);
    EXPECT_EQ(data.Sources().size(), 2u);
}

TEST(NavMeshData, ABuildWithoutSourcesMakesAnEmptyMesh) {
    engine::NavMeshData data;
    // Having no sources is not an error: the mesh exists with no tiles, and a path query on it
    // returns false.
    ASSERT_TRUE(data.Build(navtest::Section(2, 2), {}));
    EXPECT_TRUE(data.HasMesh());
    EXPECT_EQ(data.TileCount(), 0);
    engine::NavPath path;
    EXPECT_FALSE(data.Query().CalculatePath({5, 0, 5}, {6, 0, 6}, engine::NavAreas::kAllAreas, path));
}

TEST(NavSource, MalformedTriangleListsAreRefusedWithTheReason) {
    struct Case {
        const char* reason;
        int area;
        std::vector<glm::vec3> vertices;
        std::vector<int> indices;
    };
    const glm::vec3 a(0), b(1, 0, 0), c(0, 0, 1);
    // With three vertices the valid indices are 0 to 2, so 3 is just past the end and -1 just
    // before the start. Four indices leave one over after the first triangle.
    const Case cases[] = {
        {"outside the 3 vertices", 0, {a, b, c}, {0, 1, 3}},
        {"outside the 3 vertices", 0, {a, b, c}, {0, -1, 2}},
        {"not a finite position", 0, {a, b, glm::vec3(std::nanf(""))}, {0, 1, 2}},
        {"whole triangles", 0, {a, b, c}, {0, 1, 2, 0}},
        {"unknown area", 9, {a, b, c}, {0, 1, 2}},
    };
    for (const Case& k : cases) {
        engine::NavSource out;
        std::string error;
        EXPECT_FALSE(engine::NavSource::Make(1, 1, k.area, k.vertices, k.indices, out, error)) << k.reason;
        EXPECT_NE(error.find(k.reason), std::string::npos) << error;
    }
    engine::NavSource out;
    std::string error;
    ASSERT_TRUE(engine::NavSource::Make(5, 2, 0, {a, b, c}, {0, 1, 2}, out, error));
    // The bounds enclose the three vertices, from (0, 0, 0) to (1, 0, 1), and are flat in y.
    EXPECT_EQ(out.bounds.min(), a);
    EXPECT_EQ(out.bounds.max(), glm::vec3(1, 0, 1));
}

}  // namespace
