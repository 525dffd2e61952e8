#pragma once
// PathFinder: how an enemy asks for a route to its target. SetTarget plans from the
// finder's own object position; GetPath hands over the route list (the caller's path
// follower consumes it, so a finder never reuses a list it has handed out for another
// route); CanReach tells whether the last plan reaches the target.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

// A route: world points in the order they are to be reached. Shared between the finder
// that made it and the follower that removes points from it as they are reached.
using PathPoints = std::vector<glm::vec3>;
using PathList = std::shared_ptr<PathPoints>;

// `list` if no one else holds it (it can be refilled in place: no one can tell it from a
// new list, and its storage is reused), else a new empty list put in `list`.
PathPoints& ReuseOrMakePath(PathList& list);
// Fills `points` with `corners`, growing its storage at least twofold when it must grow,
// so that the routes of a section, re-planned every frame, soon stop allocating.
void AssignRoute(PathPoints& points, const std::vector<glm::vec3>& corners);

class PathFinder : public engine::Component {
public:
    enum class ReachableState : int32_t {
        Unknown = 0,      // no query yet, or the finder cannot tell
        CanReach = 1,     // the last query found a complete path
        CannotReach = 2,  // the last query found only a partial path, or none
    };

    virtual void SetTarget(const glm::vec3& target) = 0;
    // The current route; nullptr before the first SetTarget.
    virtual PathList GetPath() = 0;
    virtual ReachableState CanReach() = 0;
};

ENGINE_ENUM_VALUES(PathFinder::ReachableState, Unknown, CanReach, CannotReach);
