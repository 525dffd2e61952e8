/*
 * Keeps the whole press state in holdTime, which the pointer handlers set and clear and Update
 * checks against holdDuration.
 */
#include "toolkit/ui/UIHoldButton.h"

#include "engine/core/Time.h"

ENGINE_REGISTER_TYPE(Tessel::UI::UIHoldButton);

namespace Tessel::UI {

void UIHoldButton::OnPointerDown(const engine::PointerEventData&) { holdTime = float(Time().time); }

void UIHoldButton::OnPointerUp(const engine::PointerEventData&) { holdTime = -1.0f; }

void UIHoldButton::Update() {
    if (holdTime < 0.0f || float(Time().time) - holdTime <= holdDuration) return;
    // Clearing the time before the event is what limits it to once per press.
    holdTime = -1.0f;
    onHold.Invoke();
}

}  // namespace Tessel::UI
