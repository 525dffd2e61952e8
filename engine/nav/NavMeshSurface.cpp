/*
 * Turns a surface's fields and the colliders in its box into the input of a navigation mesh, and
 * hands that to the mesh object it owns. Both a full build and an update list the colliders, step
 * the collection until its sources are gathered, and pass them on with settings read from the
 * fields at that moment. The collider and source lists are members refilled on each run, so a run
 * overwrites what the last one left there. Enabling adds the mesh to the subsystem that swaps
 * finished updates in, and disabling removes it.
 */
#include "engine/nav/NavMeshSurface.h"

#include <limits>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_TYPE(NavMeshSurface);

NavMeshSurface::NavMeshSurface() : data_(std::make_unique<NavMeshData>()) {}
NavMeshSurface::~NavMeshSurface() = default;

std::string NavMeshSurface::Describe() const { return "NavMeshSurface '" + name() + "'"; }

void NavMeshSurface::NameData() {
    // The empty test lets a surface with an empty name through: dataNamedFor_ starts out empty
    // too, and would otherwise match before the mesh was ever named.
    if (dataNamedFor_ == name() && !dataNamedFor_.empty()) return;
    dataNamedFor_ = name();
    data_->SetName(Describe());
}

void NavMeshSurface::OnEnable() {
    NameData();
    GetEngine().Get<NavMesh>().Add(*data_);
}

void NavMeshSurface::OnDisable() {
    if (NavMesh* nav = GetEngine().TryGet<NavMesh>()) nav->Remove(*data_);
}

Bounds NavMeshSurface::WorldBounds() const {
    const Transform& t = *transform();
    const glm::vec3 half = size * 0.5f;
    Bounds out{t.TransformPoint(center), glm::vec3(0.0f)};
    // The bits of i pick the sign per axis, so i = 5 is (+x, -y, +z). All eight corners are needed
    // because rotation widens the box: a 10 by 10 base turned 45 degrees about y spans about 14.1
    // in x and z.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        out.Encapsulate(t.TransformPoint(center + corner));
    }
    return out;
}

NavBuildSettings NavMeshSurface::BuildSettings() const {
    NavBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentSlope = agentSlope;
    s.agentClimb = agentClimb;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.tileSize = tileSize;
    s.bounds = WorldBounds();
    return s;
}

int NavMeshSurface::ResolveArea(const char* operation) const {
    int area = NavAreas::FromName(defaultArea);
    if (area < 0)
        Log::Error(Describe() + ": cannot " + operation + " the navigation mesh: unknown area '" +
                   defaultArea + "' in defaultArea (the areas are \"Walkable\" and \"Not Walkable\")");
    return area;
}

void NavMeshSurface::ListColliders(NavSourceCollection& collection) {
    collection.surface_ = this;
    // An unknown area name becomes index 0 here without a message; the build and the update reject
    // it through ResolveArea.
    collection.area_ = std::max(0, NavAreas::FromName(defaultArea));
    found_.clear();
    GetEngine().Get<PhysicsWorld>().CollidersInBounds(WorldBounds(), layerMask, found_);
    collection.colliders_.assign(found_.begin(), found_.end());
    collection.next_ = 0;
    collection.sources_.clear();
}

NavSourceCollection NavMeshSurface::CollectSources() {
    NavSourceCollection collection;
    ListColliders(collection);
    return collection;
}

namespace {
// Room kept in the collider and source lists for colliders added between full builds
// (painting makes ground tiles), so that an update's lists need no new memory.
constexpr size_t kColliderHeadroom = 8;

void WarnNoSources(const std::string& surface) {
    Log::Warning(surface +
                 ": no sources for the navigation mesh (no enabled collider on its layers within "
                 "its bounds); the mesh is empty");
}
}  // namespace

void NavMeshSurface::BuildNavMesh() {
    NameData();
    if (ResolveArea("build") < 0) return;
    // Through the kept collection, so that its lists have room for the updates to come.
    ListColliders(collection_);
    collection_.Step(std::numeric_limits<double>::infinity());
    if (collection_.sources_.empty()) WarnNoSources(Describe());
    data_->Build(BuildSettings(), collection_.sources_);
    // Half as many again plus the headroom: 10 colliders reserve room for 10 + 5 + 8 = 23. The
    // clears below drop the contents but keep this capacity.
    const size_t room = found_.size() + found_.size() / 2 + kColliderHeadroom;
    found_.reserve(room);
    collection_.colliders_.reserve(room);
    collection_.sources_.reserve(room);
    collection_.sources_.clear();
    collection_.colliders_.clear();
}

NavMeshUpdateOperation NavMeshSurface::UpdateNavMesh(NavSourceCollection& sources) {
    NameData();
    if (sources.surface_.Get() != this) {
        ENGINE_FAIL(Describe() + ": UpdateNavMesh was given sources collected for another surface");
        return {};
    }
    // An empty handle reports done but not applied, and lastUpdate_ keeps the previous update's
    // handle.
    if (ResolveArea("update") < 0) return {};
    sources.Step(std::numeric_limits<double>::infinity());
    if (sources.sources_.empty()) WarnNoSources(Describe());
    lastUpdate_ = data_->UpdateAsync(BuildSettings(), sources.sources_);
    sources.sources_.clear();  // keeps the list's room for the next update
    return lastUpdate_;
}

NavMeshUpdateOperation NavMeshSurface::UpdateNavMesh() {
    ListColliders(collection_);
    NavMeshUpdateOperation update = UpdateNavMesh(collection_);
    collection_.colliders_.clear();
    return update;
}

Routine NavMeshSurface::UpdateNavMeshRoutine(Ref<NavMeshSurface> surface) {
    if (surface) surface->UpdateNavMesh();
    co_return;
}

}  // namespace engine
