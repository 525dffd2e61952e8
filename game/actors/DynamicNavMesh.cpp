#include "game/actors/DynamicNavMesh.h"

#include <cstdio>
#include <vector>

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
    if (!navMesh) return;
    const IsDirtyChecker* checker = paintableDirtyChecker.Get();
    if ((checker && checker->isDirty) || Time().time > double(timeStartLastUpdate) + minTimeUpdate)
        UpdateNavMesh();
}

namespace {
// Rebuilds in flight at once, and waiting for their notification, in a usual stroke.
constexpr size_t kNoticesReserved = 4;
}  // namespace

void DynamicNavMesh::OnEnable() {
    notices_.reserve(kNoticesReserved);
    // A routine of an earlier activation may still run (the component alone was disabled):
    // one notifier is enough.
    StopRoutine(notifier_);
    notifier_ = StartRoutine(Notify());
}

void DynamicNavMesh::OnDisable() {
    // The engine stops the routines of a deactivated object: the notifications in flight
    // go with them. A component disabled alone keeps its routine.
    if (!gameObject()->activeInHierarchy()) {
        notifier_ = {};
        notices_.clear();
    }
}

void DynamicNavMesh::UpdateNavMesh() {
    timeStartLastUpdate = float(Time().time);
    // The stroke's last dabs reach the colliders at the next physics step, and the update
    // reads the colliders now.
    GetEngine().Get<PaintableTilesSync>().ApplyAll();
    const long startFrame = Time().frameCount;
    engine::NavMeshUpdateOperation update;
    if (engine::NavMeshSurface* surface = navMesh.Get()) {
        surface->UpdateNavMesh();
        update = surface->LastUpdate();
    }
    // The frames the hand-off to the worker took (it happens within this one), written
    // into a buffer on the stack: the line costs no allocation.
    char line[32];
    std::snprintf(line, sizeof line, "frames: %ld", Time().frameCount - startFrame);
    engine::Log::Info(line);
    // Listeners re-plan their routes on the notification: the delay counts from the new
    // tiles being in effect, so that they never re-plan on the old mesh.
    Notice notice{update, long(Time().frameCount)};
    if (update.isDone()) {
        notice.timing = true;
        notice.until = Time().time + kNotifyDelay;
    }
    notices_.push_back(notice);
}

bool DynamicNavMesh::StepNotices() {
    const engine::Time& time = Time();
    bool any = false;
    for (Notice& notice : notices_) {
        if (notice.armedFrame >= time.frameCount) continue;
        if (!notice.timing && notice.update.isDone()) {
            notice.timing = true;
            notice.until = time.time + kNotifyDelay;
            notice.armedFrame = time.frameCount;
        } else if (notice.timing && time.time >= notice.until) {
            notice.due = true;
        }
        any |= notice.due;
    }
    return any;
}

size_t DynamicNavMesh::TakeDueNotices() {
    const size_t before = notices_.size();
    std::erase_if(notices_, [](const Notice& notice) { return notice.due; });
    return before - notices_.size();
}

engine::Routine DynamicNavMesh::Notify() {
    for (;;) {
        co_await engine::WaitUntil(NoticesDue{this});
        // Taken off the list before any listener runs: a listener may start a rebuild.
        for (size_t due = TakeDueNotices(); due > 0; --due) OnUpdateNavMesh.Invoke();
    }
}
