/*
 * Moves a runner from Alive to one terminal state, won or dead, and passes the change to its
 * route, animator and listeners. Both transitions start only from Alive, so whichever comes first
 * wins.
 */
#include "game/actors/RunnerAlly.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "game/actors/FollowPoints.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/RemoveAfterTime.h"
#include "game/actors/StopQueue.h"

ENGINE_REGISTER_TYPE(RunnerAlly);

void RunnerAlly::Update() {
    engine::Animator* a = anim.Get();
    if (!a) return;
    static const int isInWater = engine::Animator::StringToHash("IsInWater");
    GroundTypeDetection* ground = groundDetection.Get();
    // Without a detection, or over Unknown ground, the runner also shows as in water.
    a->SetBool(isInWater, !ground || ground->currentType != GroundTypeDetection::Type::Solid);
}

void RunnerAlly::DidWin() {
    if (state != State::Alive) return;
    state = State::Invincible;
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Win");
}

void RunnerAlly::Die() {
    if (state != State::Alive) return;
    // Set before anything is notified: the stop added below reads it through IsDead, and a nested
    // Die call returns at once.
    state = State::Dead;
    if (FollowPoints* f = followPoints.Get()) {
        // Cleared in place: whoever still holds this route sees it end too.
        if (f->positions) f->positions->clear();
        if (StopQueue* q = f->stopQueue.Get())
            q->AddStop(StopQueue::Predicate::Bind(this, &RunnerAlly::IsDead));
    }
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Die");
    Tessel::FX::TryPlayInstance(fxOnDeath.Get(), transform(), transform()->parent());
    DidDieEvent.Invoke(this);
    // A listener may have destroyed this runner's parts; read the reference again.
    if (RemoveAfterTime* remover = removeAfterTime.Get(); remover && remover->timeToremove < 0)
        remover->timeToremove = float(Time().time) + delayToRemoveAfterKill;
}
