/*
 * Checks path and nearest-point queries against a mesh built synchronously and asked directly
 * through its data, so no engine or frame tick is involved. Most tests share ground split by a
 * water channel, which gives routes that arrive, routes that stop at the bank and starts with no
 * mesh near them. The rest change the bottom of the bounds or use a mesh that is empty or far from
 * the query.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestGround.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavQuery.h"

namespace {

using engine::NavPathStatus;

// Land on both sides of a 6-unit water channel (x 20..26) across a 50×10 section.
bool TwoShores(float x, float) { return x < 20.0f || x > 26.0f; }

// Water lies at height 0 and the section's bounds start at 0.05, so the channel gets no mesh and
// the two shores stay unconnected.
class NavQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.Build(navtest::Section(5, 1), navtest::Ground(5, 1, TwoShores)));
    }
    engine::NavMeshData data;
    const uint32_t walkable = engine::NavAreas::ToMask(engine::NavAreas::kWalkable);
};

// The return value and the status are expected separately, because a partial route also returns
// true; in these cases false goes with Invalid.
struct PathCase {
    const char* name;
    glm::vec3 from, to;
    bool found;
    NavPathStatus status;
};

TEST_F(NavQueryTest, PathStatusTellsWhetherTheRouteEndsAtTheTarget) {
    // A bad target still gives a route that ends as near as it can, while a start with no mesh
    // close by gives none. The point at height 4 hangs 2.5 above the land, too far to count as
    // reached.
    const PathCase cases[] = {
        {"across raised land", {3, 1.5f, 5}, {17, 1.5f, 3}, true, NavPathStatus::Complete},
        {"to land at the very edge of the bank",
         {3, 1.5f, 5},
         {19.5f, 1.5f, 5},
         true,
         NavPathStatus::Complete},
        {"to land cut off by water", {3, 1.5f, 5}, {40, 1.5f, 5}, true, NavPathStatus::Partial},
        // Detour snaps this target onto the bank and calls the route complete.
        {"to water just beside the bank", {3, 1.5f, 5}, {20.1f, 0, 5}, true, NavPathStatus::Partial},
        {"to water far from any land", {3, 1.5f, 5}, {23, 0, 5}, true, NavPathStatus::Partial},
        {"to a point above the land", {3, 1.5f, 5}, {10, 4.0f, 5}, true, NavPathStatus::Partial},
        {"from a point far off the mesh", {25, 10, -30}, {3, 1.5f, 5}, false, NavPathStatus::Invalid},
        {"from the water", {23, 0, 5}, {3, 1.5f, 5}, false, NavPathStatus::Invalid},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::NavPath path;
        path.corners.assign(3, glm::vec3(7));  // stale content must go
        EXPECT_EQ(data.Query().CalculatePath(c.from, c.to, walkable, path), c.found);
        EXPECT_EQ(path.status, c.status);
        // An invalid result has no corners, so the checks on the first and last corner below must
        // be skipped.
        if (!c.found) {
            EXPECT_TRUE(path.corners.empty());
            continue;
        }
        ASSERT_GE(path.corners.size(), 2u);
        EXPECT_LT(glm::distance(path.corners.front(), c.from), 0.5f);
        if (c.status == NavPathStatus::Complete) {
            // The allowance has to cover the 0.4 agent radius the mesh keeps from the bank: a
            // target at 19.5 ends near 19.4, and the height is approximate too.
            EXPECT_LT(glm::distance(path.corners.back(), c.to), 0.7f);
        }
    }
}

TEST_F(NavQueryTest, PartialRouteEndsOnTheNearShore) {
    engine::NavPath path;
    ASSERT_TRUE(data.Query().CalculatePath({3, 1.5f, 5}, {40, 1.5f, 5}, walkable, path));
    const glm::vec3 end = path.corners.back();
    EXPECT_GT(end.x, 18.5f);  // the bank is at 19.8; the mesh keeps the agent radius from it
    EXPECT_LT(end.x, 20.0f);
    EXPECT_NEAR(end.y, 1.5f, 0.25f);
}

TEST_F(NavQueryTest, AreaMaskWithoutTheWalkableAreaFindsNoRoute) {
    engine::NavPath path;
    // The ground is built with the walkable area, so this mask filters out the whole mesh. The
    // last call repeats the route with every area allowed, which shows that the mask alone made it
    // fail.
    const uint32_t notWalkable = engine::NavAreas::ToMask(engine::NavAreas::kNotWalkable);
    EXPECT_FALSE(data.Query().CalculatePath({3, 1.5f, 5}, {17, 1.5f, 5}, notWalkable, path));
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
    EXPECT_TRUE(data.Query().CalculatePath({3, 1.5f, 5}, {17, 1.5f, 5}, engine::NavAreas::kAllAreas, path));
}

TEST_F(NavQueryTest, SamplePositionFindsTheNearestMeshPointWithinTheDistance) {
    engine::NavMeshHit hit;
    ASSERT_TRUE(data.Query().SamplePosition({5, 3.0f, 5}, 2.0f, hit, walkable));
    EXPECT_NEAR(hit.position.y, 1.5f, 0.25f);
    EXPECT_NEAR(hit.position.x, 5.0f, 0.01f);
    // The distance is measured in three dimensions, here almost all of it the 1.5 drop from height
    // 3 to the land.
    EXPECT_NEAR(hit.distance, glm::distance(hit.position, glm::vec3(5, 3, 5)), 1e-4f);
    EXPECT_EQ(hit.area, engine::NavAreas::kWalkable);
    EXPECT_EQ(hit.mask, walkable);

    // The nearest shore is more than 3 away, beyond the radius of 1. The hit flag left true by the
    // call above must be cleared.
    EXPECT_FALSE(data.Query().SamplePosition({23, 0, 5}, 1.0f, hit, walkable));
    EXPECT_FALSE(hit.hit);
    // Counting the 1.5 climb, the far shore is about 3.0 away and the near one about 4.8. Both are
    // within 5, so this checks that the nearer one wins.
    ASSERT_TRUE(data.Query().SamplePosition({24, 0, 5}, 5.0f, hit, walkable));
    EXPECT_GT(hit.position.x, 26.0f);  // the mesh's far shore is 2.6 away, the near one 4.6
}

TEST_F(NavQueryTest, NonFinitePositionsAndDistancesAreRefusedWithAWarning) {
    engine::LogCapture log;
    engine::NavPath path;
    engine::NavMeshHit hit;
    const float nan = std::nanf("");
    EXPECT_FALSE(data.Query().CalculatePath({nan, 1.5f, 5}, {17, 1.5f, 5}, walkable, path));
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
    EXPECT_FALSE(data.Query().CalculatePath({3, 1.5f, 5}, {17, INFINITY, 5}, walkable, path));
    EXPECT_FALSE(data.Query().SamplePosition({5, nan, 5}, 2.0f, hit, walkable));
    EXPECT_FALSE(data.Query().SamplePosition({5, 3, 5}, nan, hit, walkable));
    EXPECT_FALSE(data.Query().SamplePosition({5, 3, 5}, -1.0f, hit, walkable));
    // Two path ends and one sample position are not finite. The NaN distance is reported with the
    // negative one, under the distance message.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not finite"), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "distance must be"), 2);
}

TEST(NavQuery, GroundBelowTheBoundsStaysOutOfTheMesh) {
    // With the bounds reaching below the water, the channel's floor is walkable too.
    for (float bottom : {0.05f, -0.5f}) {
        SCOPED_TRACE(bottom);
        engine::NavMeshData data;
        ASSERT_TRUE(data.Build(navtest::Section(5, 1, bottom), navtest::Ground(5, 1, TwoShores)));
        engine::NavPath path;
        bool found =
            data.Query().CalculatePath({21.5f, 0, 5}, {24.5f, 0, 5}, engine::NavAreas::kAllAreas, path);
        // The channel floor is at height 0: bounds starting at 0.05 leave it out, and those
        // starting at -0.5 take it in.
        EXPECT_EQ(found, bottom < 0);
        EXPECT_EQ(path.status, bottom < 0 ? NavPathStatus::Complete : NavPathStatus::Invalid);
    }
}

TEST(NavQuery, QueriesWithoutAMeshOrOutsideEveryTileAreInvalid) {
    // Nothing is built here, yet the query object can still be asked and has to answer false.
    engine::NavMeshData empty;
    engine::NavPath path;
    engine::NavMeshHit hit;
    EXPECT_FALSE(empty.Query().CalculatePath({1, 0, 1}, {2, 0, 2}, engine::NavAreas::kAllAreas, path));
    EXPECT_FALSE(empty.Query().SamplePosition({1, 0, 1}, 10, hit, engine::NavAreas::kAllAreas));

    engine::NavMeshData data;
    ASSERT_TRUE(data.Build(navtest::Section(1, 1), navtest::Ground(1, 1, [](float, float) { return true; })));
    // The same two points give different results by direction: a start off the mesh is invalid,
    // but a target off the mesh still gives a partial route towards it.
    EXPECT_FALSE(
        data.Query().CalculatePath({-500, 1.5f, 900}, {5, 1.5f, 5}, engine::NavAreas::kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
    EXPECT_TRUE(
        data.Query().CalculatePath({5, 1.5f, 5}, {-500, 1.5f, 900}, engine::NavAreas::kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
}

}  // namespace
