#pragma once
// A press that lasts longer than holdDuration seconds of game time raises onHold, once per
// press: pressing stores the press time, releasing forgets it, and each frame a press held
// long enough raises the event. A slowed time scale makes the hold longer; at a time scale
// of 0 it never ends.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace Tessel::UI {

class UIHoldButton final : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    float holdDuration = 0.0f;
    engine::Event<> onHold;
    float holdTime = -1.0f;  // game time the current press began; −1: no press

    template <class R>
    static void Reflect(R& r) {
        r.Field("holdDuration", &UIHoldButton::holdDuration);
        r.Field("onHold", &UIHoldButton::onHold);
    }

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void Update() override;
};

}  // namespace Tessel::UI
