#pragma once
// DelayedDestroy: on a pooled effect template, gives each instance back to its pool (a
// plain object is destroyed) `delay` seconds after it started or was taken out of the
// pool, counting game time or, with unscaledTime, unscaled time.
#include "engine/core/Component.h"
#include "toolkit/foundation/PooledObjectListener.h"

namespace Tessel {

class DelayedDestroy final : public engine::Component, public Pooling::PooledObjectListener {
public:
    float delay = 0;  // seconds
    bool unscaledTime = false;
    float remainingDelay = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("delay", &DelayedDestroy::delay);
        r.Field("unscaledTime", &DelayedDestroy::unscaledTime);
    }

    void Start() override;
    void Update() override;
    void OnRelease() override {}
    void OnReset() override;
};

}  // namespace Tessel
