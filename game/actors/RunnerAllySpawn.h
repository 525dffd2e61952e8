#pragma once
// RunnerAllySpawn: marks where a section creates a runner; allyInstance is the runner
// created there (set by the section's set-up), read by gates waiting for that runner.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/actors/RunnerAlly.h"

class RunnerAllySpawn final : public engine::Component {
public:
    engine::Ref<RunnerAlly> allyInstance;

    template <class R>
    static void Reflect(R& r) {
        r.Field("allyInstance", &RunnerAllySpawn::allyInstance);
    }
};
