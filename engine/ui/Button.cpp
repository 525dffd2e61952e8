/*
 * Passes a pointer click on to onClick, dropping it while not interactable.
 */
#include "engine/ui/Button.h"

ENGINE_REGISTER_TYPE(engine::Button);

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
