/*
 * Tracks whether a control is held down and turns that into a tint. While enabled it is registered
 * with UISystem, which calls RefreshLook before gathering a frame.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::For(*gameObject()).interactable;
}

void Selectable::RefreshLook() {
    Graphic* g = targetGraphic.Get();
    if (!g) g = GetComponent<Graphic>();
    if (!g) return;
    g->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::OnEnable() { GetEngine().Get<UISystem>().Add(this); }

void Selectable::OnDisable() {
    // Send skips disabled components, so a release arriving after this would not clear the flag.
    pressed_ = false;
    GetEngine().Get<UISystem>().Remove(this);
}

}  // namespace engine
