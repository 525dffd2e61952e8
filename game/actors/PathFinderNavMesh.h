#pragma once
// PathFinderNavMesh: a route over the navigation mesh's "Walkable" area from the
// object's position. A complete route reads CanReach; a partial one reads CannotReach
// and is cut short by trimLength from its end; with no route at all the route is the
// target alone (straight at it) and reads CannotReach. One query per SetTarget, and a
// list other than the one handed out last: it takes turns with a second list, and makes a
// new one only while its caller still holds both (so re-planning every frame allocates
// nothing once the two lists have grown).
#include <cstdint>

#include "engine/nav/NavPath.h"
#include "game/actors/PathFinder.h"

class PathFinderNavMesh final : public PathFinder {
public:
    PathList path;
    float trimLength = 5;              // world units
    int32_t navMeshSolidAreaMask = 0;  // gains the "Walkable" bit before the first frame
    ReachableState reachableState = ReachableState::Unknown;

    void SetTarget(const glm::vec3& target) override;
    PathList GetPath() override { return path; }
    ReachableState CanReach() override { return reachableState; }

    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("trimLength", &PathFinderNavMesh::trimLength);
        r.Field("navMeshSolidAreaMask", &PathFinderNavMesh::navMeshSolidAreaMask);
        r.Field("reachableState", &PathFinderNavMesh::reachableState);
    }

private:
    engine::NavPath query_;  // reused between queries
    PathList spare_;         // the list handed out before `path`
};
