#include "game/feedback/EffectsParent.h"

#include "game/core/CoreDef.h"
#include "game/core/Section.h"

#include "game/core/CoreController.h"

engine::Transform* EffectsParent(engine::Component& component) {
    if (CoreController* core = component.gameObject()->GetComponentInParent<CoreController>())
        if (engine::Transform* container = core->dynamicCont.Get()) return container;
    return component.transform()->parent();
}
