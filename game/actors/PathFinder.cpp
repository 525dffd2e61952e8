/*
 * Helpers that let route lists keep their storage between plans without altering a list someone
 * else holds.
 */
#include "game/actors/PathFinder.h"

#include <algorithm>

PathPoints& ReuseOrMakePath(PathList& list) {
    if (!list || list.use_count() > 1) list = std::make_shared<PathPoints>();
    return *list;
}

void AssignRoute(PathPoints& points, const std::vector<glm::vec3>& corners) {
    constexpr size_t kFirstCapacity = 32;  // more than most routes of a section have corners
    // With capacity 32, 40 corners reserve 64.
    if (points.capacity() < corners.size())
        points.reserve(std::max({corners.size(), 2 * points.capacity(), kFirstCapacity}));
    points.assign(corners.begin(), corners.end());
}
