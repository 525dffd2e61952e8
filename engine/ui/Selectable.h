#pragma once
// Base of the controls (Button, Toggle, InputField): interactable unless switched off
// here or by a CanvasGroup above, and a look shown on `targetGraphic` (or the object's
// own Graphic) as a tint: normal, pressed while a pointer holds it down, disabled while
// it is not interactable. The look is refreshed before each draw.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    template <class R>
    static void Reflect(R& r) {
        r.Field("interactable", &Selectable::interactable);
        r.Field("targetGraphic", &Selectable::targetGraphic);
        r.Field("normalColor", &Selectable::normalColor);
        r.Field("pressedColor", &Selectable::pressedColor);
        r.Field("disabledColor", &Selectable::disabledColor);
    }

    void SetInteractable(bool value) { interactable = value; }
    // Its own flag and every CanvasGroup above, and active and enabled.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    // Sets the tint of the look for the current state.
    void RefreshLook();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool pressed_ = false;
};

}  // namespace engine
