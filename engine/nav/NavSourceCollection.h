#pragma once
// The build sources of a NavMeshSurface, gathered in steps so that the work can be spread
// over frames. Made by NavMeshSurface::CollectSources(), which lists the colliders (every
// enabled, non-trigger collider on the surface's layers whose world bounds meet the
// surface's bounds); each Step() then turns some of them into sources. A collider whose
// geometry version is unchanged since the surface last saw it costs nothing (its geometry
// is shared); others are copied out as world triangles, into buffers the mesh keeps for reuse. Colliders
// destroyed meanwhile are left out. Main thread only.
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/nav/NavSource.h"

namespace engine {

class Collider;
class NavMeshSurface;

class NavSourceCollection {
public:
    // Main-thread time a step may spend copying triangles, milliseconds. Copying one ground
    // tile (2601 vertices, 5000 triangles) takes about 0.05 to 0.1 ms here.
    static constexpr double kStepBudgetMs = 0.12;

    NavSourceCollection() = default;

    // Takes in more colliders: unchanged ones all, changed ones while the copies made in
    // this step stay within budgetMs (at least one copy per step). True once all are in
    // (and for a collection whose surface is gone).
    bool Step(double budgetMs = kStepBudgetMs);
    bool IsDone() const { return next_ >= colliders_.size(); }
    // Colliders listed, and how many of them are in so far.
    size_t ColliderCount() const { return colliders_.size(); }
    const std::vector<NavSource>& Sources() const { return sources_; }

private:
    friend class NavMeshSurface;
    Ref<NavMeshSurface> surface_;
    int area_ = NavAreas::kWalkable;
    std::vector<Ref<Collider>> colliders_;
    size_t next_ = 0;
    std::vector<NavSource> sources_;
};

}  // namespace engine
