#pragma once
// Results of navigation queries. Positions in world units.
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Stored as integers where the game keeps them: Complete 0, Partial 1, Invalid 2.
enum class NavPathStatus : int32_t {
    Complete = 0,  // the route ends at the target itself
    Partial = 1,   // the route ends at the reachable point nearest the target (also: target off the mesh)
    Invalid = 2,   // no route (start off the mesh, no mesh, bad input)
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    // Straight-line corners from the start (snapped onto the mesh) to the route's end.
    std::vector<glm::vec3> corners;

    void Clear() {
        status = NavPathStatus::Invalid;
        corners.clear();
    }
};

struct NavMeshHit {
    bool hit = false;
    glm::vec3 position{0.0f};  // nearest point on the mesh
    float distance = std::numeric_limits<float>::infinity();
    int area = -1;
    uint32_t mask = 0;  // the area's mask bit
};

}  // namespace engine
