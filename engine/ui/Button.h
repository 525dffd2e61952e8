#pragma once
// A button: a click (press and release over it, UISystem.h) while interactable raises
// onClick; listeners bound in data name a target object and a method.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    template <class R>
    static void Reflect(R& r) {
        Selectable::Reflect(r);
        r.Field("onClick", &Button::onClick);
    }

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
