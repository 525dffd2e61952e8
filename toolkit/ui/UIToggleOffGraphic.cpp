/*
 * Copies the inverse of a toggle's state to a graphic's active flag; Awake subscribes to changes
 * and then refreshes once by hand, so the starting state shows without waiting for a change.
 */
#include "toolkit/ui/UIToggleOffGraphic.h"

#include "engine/core/GameObject.h"
#include "toolkit/foundation/ComponentsUtils.h"

ENGINE_REGISTER_TYPE(Tessel::UIToggleOffGraphic);

namespace Tessel {

void UIToggleOffGraphic::Awake() {
    if (!ComponentsUtils::GetRequiredComponent(this, toggle)) return;
    toggle->onValueChanged.Add(this, &UIToggleOffGraphic::Refresh);
    Refresh(toggle->isOn());
}

void UIToggleOffGraphic::Refresh(bool isOn) {
    if (offGraphic) offGraphic->gameObject()->SetActive(!isOn);
}

}  // namespace Tessel
