/*
 * Polls the enemy's target each frame and plays the spotting effect on the change from none to
 * one.
 */
#include "game/feedback/EnemyFeedback.h"

#include "game/level/Section.h"

#include "game/actors/Enemy.h"
#include "game/feedback/EffectsParent.h"

ENGINE_REGISTER_TYPE(EnemyFeedback);

void EnemyFeedback::Update() {
    Enemy* e = enemy.Get();
    const bool hasTarget = e && e->HasTarget();
    if (hasTarget && !hadTarget_) {
        engine::Transform* at = spotPlace ? spotPlace.Get() : transform();
        Tessel::FX::TryPlayInstance(fxOnSpot.Get(), at, EffectsParent(*this));
    }
    // Stored every frame, so losing the target (or the enemy) re-arms the effect for the next
    // sighting.
    hadTarget_ = hasTarget;
}
