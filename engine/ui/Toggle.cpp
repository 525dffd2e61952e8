/*
 * Keeps the graphic's active state in step with the flag; Awake applies the loaded value without
 * raising the event.
 */
#include "engine/ui/Toggle.h"

ENGINE_REGISTER_TYPE(engine::Toggle);

namespace engine {

void Toggle::Awake() { ShowGraphic(); }

void Toggle::SetIsOn(bool on) {
    // Stopping here keeps a listener that sets the same value again from looping.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (GameObject* g = graphic.Get()) g->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
