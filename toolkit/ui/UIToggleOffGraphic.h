#pragma once
// UIToggleOffGraphic: shows offGraphic exactly while its toggle (the authored one, or the
// toggle on its own object) is off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace Tessel {

class UIToggleOffGraphic final : public engine::Component {
public:
    engine::Ref<engine::Graphic> offGraphic;
    engine::Ref<engine::Toggle> toggle;

    template <class R>
    static void Reflect(R& r) {
        r.Field("offGraphic", &UIToggleOffGraphic::offGraphic);
        r.Field("toggle", &UIToggleOffGraphic::toggle);
    }

    void Awake() override;

private:
    void Refresh(bool isOn);
};

}  // namespace Tessel
