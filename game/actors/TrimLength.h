#pragma once
// TrimLength: shortens a route in place by `lengthToRemove` world units, walking back
// from its end; `start` is where the route begins (the point before the first one).
// A route no longer than that ends empty. Shared by the runners' logic and the
// navigation-mesh path finder.
#include <vector>

#include <glm/glm.hpp>

void TrimLength(const glm::vec3& start, std::vector<glm::vec3>& points, float lengthToRemove);
