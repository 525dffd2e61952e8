/*
 * Checks a triangle list and packs it into a NavSource together with the box around its vertices.
 * The overload for loose vectors wraps them in new shared geometry and forwards to the other one,
 * where area, indices and vertices are tested in turn and the first failure ends the call with its
 * reason. `out` is written only after every test has passed, so a failed call leaves it as it was.
 */
#include "engine/nav/NavSource.h"

#include <cmath>

namespace engine {

bool NavSource::Make(uint64_t id, uint64_t version, int area, std::vector<glm::vec3> vertices,
                     std::vector<int> indices, NavSource& out, std::string& error) {
    auto geometry = std::make_shared<NavSourceGeometry>();
    geometry->vertices = std::move(vertices);
    geometry->indices = std::move(indices);
    return Make(id, version, area, std::move(geometry), out, error);
}

bool NavSource::Make(uint64_t id, uint64_t version, int area, std::shared_ptr<NavSourceGeometry> geometry,
                     NavSource& out, std::string& error) {
    const std::vector<glm::vec3>& vertices = geometry->vertices;
    const std::vector<int>& indices = geometry->indices;
    if (area < 0 || area >= NavAreas::kCount) {
        error = "unknown area " + std::to_string(area);
        return false;
    }
    if (indices.size() % 3 != 0) {
        error = std::to_string(indices.size()) + " indices do not make whole triangles";
        return false;
    }
    for (int index : indices) {
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            error = "index " + std::to_string(index) + " is outside the " + std::to_string(vertices.size()) +
                    " vertices";
            return false;
        }
    }
    // The first vertex starts the box, so the origin is not drawn into it. An empty list passes
    // and gets a zero-size box at the origin.
    glm::vec3 mn(0.0f), mx(0.0f);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            error = "vertex " + std::to_string(i) + " is not a finite position";
            return false;
        }
        mn = i == 0 ? v : glm::min(mn, v);
        mx = i == 0 ? v : glm::max(mx, v);
    }
    out.id = id;
    out.version = version;
    out.area = area;
    out.bounds = Bounds::FromMinMax(mn, mx);
    out.geometry = std::move(geometry);
    return true;
}

}  // namespace engine
