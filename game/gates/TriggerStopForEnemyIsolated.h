#pragma once
// TriggerStopForEnemyIsolated: the enemy-isolated gate. While the main runner is in the
// zone lengthToCheck units deep in front of the gate (gate z < runner z < gate z +
// lengthToCheck) and an enemy of enemiesToIsolate chases a runner it can reach over the
// navigation mesh, the gate holds the main runner and keeps game time frozen (time scale
// 0); the first frame in which none can, it opens and time runs again (from 0 to 1; any
// other scale is left alone).
//
// A hold belongs to the main runner it stopped: when the lead passes to another runner,
// or there is no main runner any more, the hold ends at once (time runs again) and a new
// main runner inside the zone is judged afresh. Disabling or destroying a holding gate
// lets time run again too.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/actors/EnemySpawn.h"
#include "game/actors/RunnerAlly.h"
#include "game/actors/RunnersAllyLogic.h"

class TriggerStopForEnemyIsolated final : public engine::Component {
public:
    // After the enemies, so that a frame's decision reads that frame's chases and routes.
    static constexpr int kExecutionOrder = 50;

    engine::Ref<RunnersAllyLogic> allyLogic;  // found before the first frame
    std::vector<engine::Ref<EnemySpawn>> enemiesToIsolate;
    float lengthToCheck = 20;  // world units along +z from the gate
    bool isStopped = false;

    bool IsStopped() { return isStopped; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("allyLogic", &TriggerStopForEnemyIsolated::allyLogic);
        r.Field("enemiesToIsolate", &TriggerStopForEnemyIsolated::enemiesToIsolate);
        r.Field("lengthToCheck", &TriggerStopForEnemyIsolated::lengthToCheck);
        r.Field("isStopped", &TriggerStopForEnemyIsolated::isStopped);
    }

private:
    void Release();
    engine::Ref<RunnerAlly> heldRunner_;  // the main runner when the hold began
};
