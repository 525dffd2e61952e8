#include "game/actors/DieInGroundType.h"

#include "engine/core/Engine.h"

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
            GetEngine().Destroy(gameObject());
        }
        return;
    }
    if (onDeadlyGround) {
        isDying = true;
        timeStartDeath = now;
    }
}
