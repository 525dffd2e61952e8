/*
 * Answers a component's questions through the object it belongs to, and switches the component on
 * and off. SetEnabled keeps the enabled flag, the engine's phase lists and the OnEnable and
 * OnDisable hooks in step, with onEnableCalled_ recording which hook is due next.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
Engine& Component::GetEngine() const { return gameObject_->GetEngine(); }
const engine::Time& Component::Time() const { return gameObject_->GetEngine().Time(); }
const std::string& Component::name() const { return gameObject_->name; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // On an inactive, destroyed or not yet awoken component only the flag changes.
    if (!gameObject_->activeInHierarchy() || destroyed_ || !awoken_) return;
    Engine& engine = GetEngine();
    if (enabled && !onEnableCalled_) {
        // Set before the hook runs, so that an OnEnable that disables its own component still gets
        // the matching OnDisable.
        onEnableCalled_ = true;
        // A component that hasn't started is registered by RunStarts after its Start, so no Update
        // comes before it.
        if (started_)
            engine.RegisterPhases(this);
        else
            engine.QueueStart(this);
        OnEnable();
    } else if (!enabled && onEnableCalled_) {
        onEnableCalled_ = false;
        engine.UnregisterPhases(this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's state counts: a disabled component on an active object can still start
    // routines.
    if (!gameObject_->activeInHierarchy() || destroyed_) {
        Log::Warning("Routine couldn't be started because the game object '" + gameObject_->name +
                     "' is inactive");
        return {};
    }
    return GetEngine().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle) GetEngine().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { GetEngine().Routines().StopAll(this); }

}  // namespace engine
