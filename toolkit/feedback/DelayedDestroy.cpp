/*
 * Counts remainingDelay down in Update; Start fills it for a new object and OnReset refills it on
 * reuse, so a delay of 0 ends in the first Update.
 */
#include "toolkit/feedback/DelayedDestroy.h"

#include "engine/core/Time.h"
#include "toolkit/foundation/PoolsManager.h"

namespace Tessel {

ENGINE_REGISTER_TYPE(DelayedDestroy);

void DelayedDestroy::Start() { remainingDelay = delay; }

void DelayedDestroy::OnReset() { remainingDelay = delay; }

void DelayedDestroy::Update() {
    remainingDelay -= unscaledTime ? Time().unscaledDeltaTime : Time().deltaTime;
    if (remainingDelay <= 0) Pooling::PoolsManager::ReleaseObject(gameObject());
}

}  // namespace Tessel
