#pragma once
// Triangle lists of the primitive collider shapes, for navigation sources and debugging:
// outward-facing (counter-clockwise seen from outside), centred on the origin. Indices
// count from the first vertex appended.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

void AppendBoxTriangles(const glm::vec3& halfExtents, std::vector<glm::vec3>& vertices,
                        std::vector<int>& indices);
// A capsule along `axis` (0 x, 1 y, 2 z): two hemispheres of `radius` joined by a cylinder
// of half length `halfCylinder`; 0 gives a sphere.
void AppendCapsuleTriangles(float radius, float halfCylinder, int axis, std::vector<glm::vec3>& vertices,
                            std::vector<int>& indices);

}  // namespace engine
