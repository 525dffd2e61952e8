/*
 * Plans a route from the object to the target and records whether it gets there. Start must have
 * added the walkable bit to the mask before routes are requested.
 */
#include "game/actors/PathFinderNavMesh.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "game/actors/RunnersAllyLogic.h"

ENGINE_REGISTER_TYPE(PathFinderNavMesh);

void PathFinderNavMesh::Start() {
    const int walkable = engine::NavMesh::GetAreaFromName("Walkable");
    if (walkable < 0)
        engine::Log::Error("PathFinderNavMesh on " + gameObject()->name +
                           ": the navigation area \"Walkable\" does not exist; every route will fail");
    // An OR rather than an addition, so that a mask already holding the bit stays right.
    navMeshSolidAreaMask |= int32_t(engine::NavMesh::AreaToMask(walkable));
    reachableState = ReachableState::Unknown;
}

void PathFinderNavMesh::SetTarget(const glm::vec3& target) {
    // Keeps the route handed out last intact as the spare, since a follower may still be consuming
    // it.
    std::swap(path, spare_);
    // Written before the query as the fallback: if planning fails, this single point remains the
    // route.
    ReuseOrMakePath(path).assign(1, target);
    const glm::vec3 from = transform()->position();
    engine::NavMesh& nav = GetEngine().Get<engine::NavMesh>();
    if (!nav.CalculatePath(from, target, uint32_t(navMeshSolidAreaMask), query_)) {
        reachableState = ReachableState::CannotReach;
        return;
    }
    // Copies the corners, so both the query and the list keep their storage.
    AssignRoute(*path, query_.corners);
    if (query_.status == engine::NavPathStatus::Complete) {
        reachableState = ReachableState::CanReach;
    } else {
        reachableState = ReachableState::CannotReach;
        RunnersAllyLogic::TrimLength(from, *path, trimLength);
    }
}
