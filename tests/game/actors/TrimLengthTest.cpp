/*
 * Checks how TrimLength cuts a given length off the end of a route in place, with the first
 * segment measured from a separate start point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/actors/RunnersAllyLogic.h"

namespace {

TEST(TrimLength, ShortensARouteFromItsEndAcrossCorners) {
    const glm::vec3 start(0, 0, 0);
    // A route of 4 + 3 + 3 units: (4,0,0), (4,0,3), (7,0,3).
    const std::vector<glm::vec3> route = {{4, 0, 0}, {4, 0, 3}, {7, 0, 3}};
    // Removing 5 uses up the last segment of 3 and takes 2 from the one before, leaving (4, 0, 1).
    // Removing 10, the whole length, or more empties the route, and a negative amount changes
    // nothing.
    const struct {
        float remove;
        std::vector<glm::vec3> expected;
    } cases[] = {
        {0, route},
        {1, {{4, 0, 0}, {4, 0, 3}, {6, 0, 3}}},
        {3, {{4, 0, 0}, {4, 0, 3}}},  // exactly one segment: its end point goes, nothing more
        {5, {{4, 0, 0}, {4, 0, 1}}},
        {8, {{2, 0, 0}}},  // the first segment is measured from `start`
        {10, {}},
        {25, {}},
        {-1, route},
    };
    for (const auto& c : cases) {
        std::vector<glm::vec3> points = route;
        RunnersAllyLogic::TrimLength(start, points, c.remove);
        ASSERT_EQ(points.size(), c.expected.size()) << "remove " << c.remove;
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_NEAR(glm::distance(points[i], c.expected[i]), 0, 1e-5)
                << "remove " << c.remove << " point " << i;
    }
}

TEST(TrimLength, ZeroLengthSegmentsAreDroppedWithoutDividingByZero) {
    // The last segment has length 0 and is dropped; 1 then comes off the segment of 2 from the
    // start, leaving z = 1.
    std::vector<glm::vec3> points = {{0, 0, 2}, {0, 0, 2}};
    RunnersAllyLogic::TrimLength({0, 0, 0}, points, 1);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].z, 1, 1e-6);
}

}  // namespace
