/*
 * Holds the main runner and freezes time while a listed enemy can reach its target. Start adds a
 * predicate that reports isStopped, and Update decides that flag anew for a main runner in the
 * zone, then freezes time or releases. heldRunner_ remembers whose hold it is, so that a change of
 * lead can end it.
 */
#include "game/gates/TriggerStopForEnemyIsolated.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/gates/GateLink.h"

ENGINE_REGISTER_TYPE(TriggerStopForEnemyIsolated);

void TriggerStopForEnemyIsolated::Start() {
    allyLogic = GateLink::Register(*this, "TriggerStopForEnemyIsolated",
                                   StopQueue::Predicate::Bind(this, &TriggerStopForEnemyIsolated::IsStopped));
}

void TriggerStopForEnemyIsolated::Release() {
    isStopped = false;
    heldRunner_ = nullptr;
    engine::Engine& engine = GetEngine();
    if (engine.Time().timeScale == 0) engine.SetTimeScale(1);
}

void TriggerStopForEnemyIsolated::OnDisable() {
    // Only a holding gate acts here, so disabling an idle one leaves the time scale untouched.
    if (isStopped) Release();
}

void TriggerStopForEnemyIsolated::Update() {
    RunnersAllyLogic* logic = allyLogic.Get();
    RunnerAlly* main = logic ? logic->mainRunner.Get() : nullptr;
    // The zone is judged for the runner that is in it; a successor elsewhere would leave
    // time frozen with nobody in the zone to end it.
    if (isStopped && main != heldRunner_.Get()) Release();
    // Comes after the release above, so losing the main runner still ends a hold.
    if (!main) return;

    const float gateZ = transform()->position().z;
    const float z = main->transform()->position().z;
    // Both ends are exclusive: with the gate at z 100 and lengthToCheck 20, a runner at 120 is
    // outside.
    if (!(gateZ < z && z < gateZ + lengthToCheck)) return;

    // Cleared first, so a hold lasts only if some enemy qualifies again this frame.
    isStopped = false;
    for (const engine::Ref<EnemySpawn>& spawn : enemiesToIsolate) {
        const Enemy* enemy = spawn ? spawn->enemyInstance.Get() : nullptr;
        if (!enemy || !enemy->HasTarget()) continue;
        PathFinder* finder = enemy->pathFinder.Get();
        if (finder && finder->CanReach() == PathFinder::ReachableState::CanReach) isStopped = true;
    }
    if (isStopped) {
        heldRunner_ = main;
        GetEngine().SetTimeScale(0);
    } else {
        Release();
    }
}
