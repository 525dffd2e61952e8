#pragma once
// PathFinderDirect: a straight line to the target, whatever lies between. The route is
// the target alone; the same list is kept while the target does not move and the
// follower has not consumed it; a new route goes in the list handed out before that one
// when no one holds it any more (a chase re-targeting every frame allocates nothing). It
// cannot tell reachability.
#include "game/actors/PathFinder.h"

class PathFinderDirect final : public PathFinder {
public:
    PathList path;

    void SetTarget(const glm::vec3& target) override;
    PathList GetPath() override { return path; }
    ReachableState CanReach() override { return ReachableState::Unknown; }

private:
    PathList spare_;  // the list handed out before `path`
};
