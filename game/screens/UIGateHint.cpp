/*
 * Reads the gate's isStopped flag in LateUpdate and turns it into full or zero alpha, keeping no
 * state of its own.
 */
#include "game/screens/UIGateHint.h"

#include "game/gates/TriggerStopForEnemyIsolated.h"
#include "game/gates/TriggerStopForIslandDrawn.h"

ENGINE_REGISTER_TYPE(UIGateHint);

bool UIGateHint::Holds() const {
    const engine::GameObject* g = gate.Get();
    if (!g) return false;
    // Looked up first, so its flag alone decides if the object carries both gates.
    if (const auto* island = g->GetComponent<TriggerStopForIslandDrawn>()) return island->isStopped;
    if (const auto* enemies = g->GetComponent<TriggerStopForEnemyIsolated>()) return enemies->isStopped;
    return false;
}

void UIGateHint::LateUpdate() {
    if (engine::CanvasGroup* clear = group.Get()) clear->SetAlpha(Holds() ? 1.0f : 0.0f);
}
