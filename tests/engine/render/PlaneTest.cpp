/*
 * Checks the plane's ray, distance and projection arithmetic against numbers worked out by hand,
 * with no engine or window. One test runs a table of rays against a horizontal plane at height
 * 5.886; the other looks at a tilted plane and at one built from a zero normal.
 */
#include <gtest/gtest.h>

#include "engine/render/Plane.h"

namespace {

using engine::Plane;
using engine::Ray;

TEST(Plane, RaycastHitsOnlyAheadOfTheRayAndNeverWhenParallel) {
    Plane plane({0, 1, 0}, glm::vec3(0, 5.886f, 0));
    struct Case {
        const char* what;
        Ray ray;
        bool hit;
        // Measured along the unit direction: the slanted ray drops 4.114 while travelling 4.114 ×
        // √2 ≈ 5.818.
        float enter;
    } cases[] = {
        {"straight down from above", Ray({1, 10, 2}, {0, -1, 0}), true, 10 - 5.886f},
        {"slanted", Ray({0, 10, 0}, {0, -1, 1}), true, (10 - 5.886f) * std::sqrt(2.0f)},
        {"from below, up", Ray({0, 0, 0}, {0, 1, 0}), true, 5.886f},
        {"pointing away", Ray({0, 10, 0}, {0, 1, 0}), false, -(10 - 5.886f)},
        {"parallel", Ray({0, 10, 0}, {1, 0, 0}), false, 0},
        {"parallel inside the plane", Ray({0, 5.886f, 0}, {0, 0, 1}), false, 0},
    };
    for (const Case& c : cases) {
        // No case expects 123, so a miss must write the distance too: -4.114 when pointing away, 0
        // when parallel.
        float enter = 123;
        EXPECT_EQ(plane.Raycast(c.ray, enter), c.hit) << c.what;
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.what;
        if (c.hit) {
            EXPECT_NEAR(c.ray.GetPoint(enter).y, 5.886f, 1e-4f) << c.what;
        }
    }
}

TEST(Plane, NormalIsUnitAndDistanceIsSigned) {
    Plane tilted({0, 2, 2}, glm::vec3(0, 1, 0));
    EXPECT_NEAR(glm::length(tilted.normal), 1.0f, 1e-6f);
    EXPECT_NEAR(tilted.GetDistanceToPoint({0, 1, 0}), 0.0f, 1e-6f);
    EXPECT_GT(tilted.GetDistanceToPoint({0, 2, 1}), 0.0f);
    EXPECT_LT(tilted.GetDistanceToPoint({0, 0, 0}), 0.0f);
    glm::vec3 onPlane = tilted.ClosestPointOnPlane({3, 5, 7});
    EXPECT_NEAR(tilted.GetDistanceToPoint(onPlane), 0.0f, 1e-5f);

    // A zero normal has no direction to normalize, so up is used; distance is then -dot(normal,
    // point) = -2.
    Plane degenerate(glm::vec3(0), glm::vec3(0, 2, 0));
    EXPECT_EQ(degenerate.normal, glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(degenerate.distance, -2.0f);
}

}  // namespace
