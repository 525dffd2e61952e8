#pragma once
// A switch: a click while interactable flips isOn and raises onValueChanged with the new
// value; `graphic` (the check mark) is active exactly while it is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Ref<GameObject> graphic;
    Event<bool> onValueChanged;

    template <class R>
    static void Reflect(R& r) {
        Selectable::Reflect(r);
        r.Field("isOn", &Toggle::isOn_);
        r.Field("graphic", &Toggle::graphic);
    }

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace engine
