#include "game/actors/DynamicNavMesh.h"

#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ground/IsDirtyChecker.h"
#include "game/ground/PaintableTilesSync.h"

ENGINE_REGISTER_TYPE(DynamicNavMesh);

void DynamicNavMesh::Start() {
    if (!firstOnWorker_) {
        BuildFirst();
        return;
    }
    firstOnWorker_ = false;
    if (navMesh)
        UpdateNavMesh();
    else
        ENGINE_FAIL("DynamicNavMesh on " + gameObject()->name +
                    ": no navMesh surface is set; the navigation mesh is never built");
}

void DynamicNavMesh::BuildFirstOnWorker() {
    if (built_) return;
    built_ = true;
    firstOnWorker_ = true;
}

void DynamicNavMesh::BuildFirst() {
    if (built_) return;
    built_ = true;
    timeStartLastUpdate = float(Time().time);
    if (engine::NavMeshSurface* surface = navMesh.Get()) {
        // Land loaded or painted since the last physics step has not reached the tiles'
        // colliders yet, and the build reads the colliders.
        GetEngine().Get<PaintableTilesSync>().ApplyAll();
        surface->BuildNavMesh();
    } else {
        ENGINE_FAIL("DynamicNavMesh on " + gameObject()->name +
                    ": no navMesh surface is set; the navigation mesh is never built");
    }
}

void DynamicNavMesh::Update() {
    if (!navMesh || rebuildRoutine) return;
    const IsDirtyChecker* checker = paintableDirtyChecker.Get();
    if ((checker && checker->isDirty) || Time().time > double(timeStartLastUpdate) + minTimeUpdate)
        UpdateNavMesh();
}

// The engine stops the routines of a disabled object; a rebuild cut short that way must
// not block every later one.
void DynamicNavMesh::OnDisable() { rebuildRoutine = {}; }

void DynamicNavMesh::UpdateNavMesh() {
    timeStartLastUpdate = float(Time().time);
    // The stroke's last dabs reach the colliders at the next physics step, and the update
    // reads the colliders now.
    GetEngine().Get<PaintableTilesSync>().ApplyAll();
    const uint64_t serial = ++rebuildSerial_;
    engine::RoutineHandle handle = StartRoutine(Rebuild(serial));
    // A rebuild whose update routine ended at once (its surface is gone) has already
    // passed the point where the marker is cleared.
    if (clearedSerial_ != serial) rebuildRoutine = handle;
}

engine::Routine DynamicNavMesh::Rebuild(uint64_t serial) {
    const long startFrame = Time().frameCount;
    co_await engine::NavMeshSurface::UpdateNavMeshRoutine(navMesh);
    engine::Log::Info("frames: " + std::to_string(Time().frameCount - startFrame));
    // Only the newest rebuild clears the marker: an older one that ends late must not
    // let a second rebuild start beside the newest.
    if (serial == rebuildSerial_) rebuildRoutine = {};
    clearedSerial_ = serial;
    engine::NavMeshUpdateOperation update;
    if (const engine::NavMeshSurface* surface = navMesh.Get()) update = surface->LastUpdate();
    // Listeners re-plan their routes on the notification: the delay counts from the new
    // tiles being in effect, so that they never re-plan on the old mesh.
    if (!update.isDone()) co_await update.Wait();
    co_await engine::WaitForSeconds(kNotifyDelay);
    OnUpdateNavMesh.Invoke();
}
