#pragma once
// PathFinderDirect: a straight line to the target, whatever lies between. The route is
// the target alone; the same list is kept while the target does not move and the
// follower has not consumed it. It cannot tell reachability.
#include "game/actors/PathFinder.h"

class PathFinderDirect final : public PathFinder {
public:
    PathList path;

    void SetTarget(const glm::vec3& target) override;
    PathList GetPath() override { return path; }
    ReachableState CanReach() override { return ReachableState::Unknown; }
};
