#pragma once
// One piece of world geometry a navigation mesh is built from: a world-space triangle list
// with an identity and a version. A source whose (id, version) is unchanged since the last
// build is taken as unchanged; its geometry is shared, never copied, between builds and the
// worker thread, so it must not be edited once made (make a new one instead).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/nav/NavAreas.h"

namespace engine {

struct NavSourceGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;  // three per triangle, counter-clockwise seen from the walkable side
};

struct NavSource {
    uint64_t id = 0;
    uint64_t version = 0;
    int area = NavAreas::kWalkable;
    Bounds bounds;  // around the geometry
    std::shared_ptr<const NavSourceGeometry> geometry;

    // A source from a triangle list; false (with the reason) for an index out of range, a
    // non-finite vertex, an unknown area or a list that is not whole triangles.
    static bool Make(uint64_t id, uint64_t version, int area, std::vector<glm::vec3> vertices,
                     std::vector<int> indices, NavSource& out, std::string& error);
    // The same over geometry already filled in (a reused buffer), which the source then shares.
    static bool Make(uint64_t id, uint64_t version, int area, std::shared_ptr<NavSourceGeometry> geometry,
                     NavSource& out, std::string& error);
};

}  // namespace engine
