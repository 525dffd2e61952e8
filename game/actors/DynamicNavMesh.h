#pragma once
// DynamicNavMesh: keeps a section's navigation mesh in step with its painted ground.
// It builds the surface in full once: at the level's warm-up (BuildFirst), or else before
// its first frame, on the main thread or, asked for by BuildFirstOnWorker, on the
// navigation worker (a section created during play: routes start once it is in effect). Afterwards it starts
// an incremental rebuild in every frame in which the ground's change flag is up (a stroke ended) or more than
// minTimeUpdate seconds of game time have passed since the last start — never while one is in flight. A
// rebuild hands the changed ground to the navigation worker in the frame it starts; OnUpdateNavMesh is raised
// 0.1 s of game time after its tiles are in effect. One routine, running while the object is active, raises
// the notifications of every rebuild in flight, so that a rebuild starts no routine of its own.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMeshSurface.h"

class IsDirtyChecker;

class DynamicNavMesh final : public engine::Component {
public:
    static constexpr double kNotifyDelay = 0.1;  // seconds of game time

    engine::Ref<engine::NavMeshSurface> navMesh;
    float minTimeUpdate = 2;  // seconds of game time between two rebuild starts, at most
    engine::CallbackList<> OnUpdateNavMesh;
    // Empty between frames: a rebuild hands its update to the surface within UpdateNavMesh.
    // Kept for callers that wait for a rebuild's update to have started.
    engine::RoutineHandle rebuildRoutine;
    float timeStartLastUpdate = 0;  // game time of the last start (or of the full build)
    engine::Ref<IsDirtyChecker> paintableDirtyChecker;

    // Starts a rebuild now, whether or not one is in flight.
    void UpdateNavMesh();
    // The full build, now, unless it has been done; for the level's warm-up, so that the
    // first frame of play does not pay for it. Start calls it too.
    void BuildFirst();
    // Instead, the full build starts on the worker before the first frame, as a rebuild:
    // OnUpdateNavMesh tells when it is in effect. For a section created during play.
    void BuildFirstOnWorker();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("navMesh", &DynamicNavMesh::navMesh);
        r.Field("minTimeUpdate", &DynamicNavMesh::minTimeUpdate);
    }

private:
    // A rebuild whose listeners have not heard of it yet. Like a routine's wait, each step
    // of it is taken in the routine pass of a frame after the one it was armed in.
    struct Notice {
        engine::NavMeshUpdateOperation update;
        long armedFrame = 0;
        bool timing = false;  // the update is done; the notice is due at game time `until`
        double until = 0;
        bool due = false;
    };
    // The notifier's wait (a named type: the routine's frame holds it).
    struct NoticesDue {
        DynamicNavMesh* self;
        bool operator()() const { return self->StepNotices(); }
    };
    engine::Routine Notify();
    // Moves the notices on by this frame; true if any is due.
    bool StepNotices();
    // Removes the due notices; how many there were.
    size_t TakeDueNotices();

    std::vector<Notice> notices_;  // in the order the rebuilds started
    engine::RoutineHandle notifier_;
    bool built_ = false;
    bool firstOnWorker_ = false;
};
