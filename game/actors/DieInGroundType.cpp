#include "game/actors/DieInGroundType.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/actors/RunnerAlly.h"
#include "toolkit/foundation/PoolsManager.h"

ENGINE_REGISTER_TYPE(DieInGroundType);

void DieInGroundType::Update() {
    const GroundTypeDetection* detection = groundTypeDetection.Get();
    // Without its detection the object cannot be on any ground: it is never killed.
    const bool onDeadlyGround = detection && detection->currentType == deathType;
    const float now = float(Time().time);
    if (isDying) {
        if (!onDeadlyGround) {
            isDying = false;
        } else if (now > timeStartDeath + delayToDie) {
            Kill();
        }
        return;
    }
    if (onDeadlyGround) {
        isDying = true;
        timeStartDeath = now;
    }
}

void DieInGroundType::Kill() {
    // Destroying a runner would skip its death: its runners' logic would never hear that
    // the leader is gone, and a level whose last runner drowned would never end. A runner
    // that is already dead, or that has won, is left to itself.
    if (RunnerAlly* runner = GetComponent<RunnerAlly>()) {
        runner->Die();
        SetEnabled(false);
        return;
    }
    Tessel::Pooling::PoolsManager::ReleaseObject(gameObject());
}
