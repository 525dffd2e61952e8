/*
 * Finds the parent for an effect by searching upward from the component for a core game.
 */
#include "game/feedback/EffectsParent.h"

#include "game/core/CoreDef.h"
#include "game/level/Section.h"

#include "game/level/CoreController.h"

engine::Transform* EffectsParent(engine::Component& component) {
    if (CoreController* core = component.gameObject()->GetComponentInParent<CoreController>())
        if (engine::Transform* container = core->dynamicCont.Get()) return container;
    // Also reached when a core game is found but its dynamicCont is empty.
    return component.transform()->parent();
}
