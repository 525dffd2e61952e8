/*
 * Turns the state of the gate on the same object into effects. Start binds the gate's IsStopped to
 * one delegate, so Update need not know the gate's type; Update acts only when the answer differs
 * from wasStopped.
 */
#include "game/feedback/GateFeedback.h"

#include "game/level/Section.h"

#include "engine/core/Log.h"
#include "game/feedback/EffectsParent.h"
#include "game/gates/TriggerStopForEnemyIsolated.h"
#include "game/gates/TriggerStopForFollowers.h"
#include "game/gates/TriggerStopForIslandDrawn.h"

ENGINE_REGISTER_TYPE(GateFeedback);

void GateFeedback::Start() {
    // The first gate found wins: on an object with several, the later ones are not watched.
    if (auto* g = GetComponent<TriggerStopForFollowers>())
        isStopped_ = engine::Delegate<bool()>::Bind(g, &TriggerStopForFollowers::IsStopped);
    else if (auto* g = GetComponent<TriggerStopForIslandDrawn>())
        isStopped_ = engine::Delegate<bool()>::Bind(g, &TriggerStopForIslandDrawn::IsStopped);
    else if (auto* g = GetComponent<TriggerStopForEnemyIsolated>())
        isStopped_ = engine::Delegate<bool()>::Bind(g, &TriggerStopForEnemyIsolated::IsStopped);
    else
        engine::Log::Error("GateFeedback on " + gameObject()->name + ": no gate on its object");
}

void GateFeedback::Update() {
    const bool stopped = isStopped_ && isStopped_();
    // wasStopped starts false, so a gate that is open from the beginning plays nothing and keeps
    // its model visible.
    if (stopped == wasStopped) return;
    wasStopped = stopped;
    Tessel::FX::TryPlayInstance((stopped ? fxOnHold : fxOnOpen).Get(), transform(), EffectsParent(*this));
    if (!stopped)
        if (engine::GameObject* m = model.Get()) m->SetActive(false);
}
