/*
 * Pops whole segments off the end of a route, then shortens the one where the cut falls.
 */
#include "game/actors/TrimLength.h"

void TrimLength(const glm::vec3& start, std::vector<glm::vec3>& points, float lengthToRemove) {
    while (lengthToRemove > 0 && !points.empty()) {
        const glm::vec3 last = points.back();
        const glm::vec3 prev = points.size() > 1 ? points[points.size() - 2] : start;
        const glm::vec3 seg = prev - last;
        const float len = glm::length(seg);
        // Zero-length segments fail this test and are popped, which avoids dividing by zero.
        if (lengthToRemove < len) {
            points.back() = last + seg / len * lengthToRemove;
            return;
        }
        points.pop_back();
        lengthToRemove -= len;
    }
}
