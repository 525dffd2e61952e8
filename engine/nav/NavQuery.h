#pragma once
// Path and nearest-point queries over one navigation mesh (NavMeshData owns one). Reuses
// its buffers between calls. Main thread only, like the mesh it reads.
//
// Snapping: a point is on the mesh when a polygon lies within the snap box around it:
// 2 × agentRadius (at least 2 cells) sideways and agentHeight up or down. The start must
// snap, or the path is invalid. The path is complete only when Detour reaches the
// target's polygon and the route ends at the target itself: within agentRadius + cellSize
// sideways and agentClimb + cellHeight up or down (the mesh keeps agentRadius from edges).
// Otherwise (target unreachable, off the mesh, in water beside the land) it is partial and
// ends at the reachable point nearest the target.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavPath.h"

class dtNavMesh;

namespace engine {

class NavQuery {
public:
    NavQuery();
    ~NavQuery();
    NavQuery(const NavQuery&) = delete;
    NavQuery& operator=(const NavQuery&) = delete;

    // Reads `mesh` from now on (nullptr: none; every query then fails).
    void Reset(const dtNavMesh* mesh, const NavBuildSettings& settings);
    bool HasMesh() const;

    // Route from `from` to `to` over the areas in areaMask. Returns found: false only
    // when no route exists at all (path.status is then Invalid and corners are empty).
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, uint32_t areaMask, NavPath& path);
    // Nearest mesh point within maxDistance of `point` (a sphere) on the areas in areaMask.
    bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit, uint32_t areaMask);
    // True when `point` snaps onto a polygon of the areas in areaMask.
    bool IsOnMesh(const glm::vec3& point, uint32_t areaMask);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// False, after logging a warning naming `operation`, for a NaN or infinite point.
bool CheckQueryPoint(const glm::vec3& point, const char* operation);

}  // namespace engine
