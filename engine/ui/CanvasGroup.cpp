/*
 * Combines group settings by walking from an object up through its parents, starting from full
 * alpha and both flags true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/Canvas.h"

ENGINE_REGISTER_TYPE(engine::CanvasGroup);

namespace engine {

CanvasGroup::Effective CanvasGroup::For(const GameObject& object) {
    Effective e;
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        // A disabled group is skipped entirely, its ignoreParentGroups included.
        if (const CanvasGroup* g = go->GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            if (g->ignoreParentGroups) break;
        }
        // Tested last, so a group on the canvas object itself still counts.
        if (go->GetComponent<Canvas>()) break;
    }
    return e;
}

}  // namespace engine
