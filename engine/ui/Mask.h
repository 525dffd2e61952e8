#pragma once
// Clips what is drawn below its object to its rectangle, and keeps the UI ray cast from
// hitting the clipped parts. The object's own Graphic is drawn unless showMaskGraphic is
// false. Rectangular: the UI draws no rotated elements.
#include "engine/core/Component.h"

namespace engine {

class Mask final : public Component {
public:
    bool showMaskGraphic = true;

    template <class R>
    static void Reflect(R& r) {
        r.Field("showMaskGraphic", &Mask::showMaskGraphic);
    }
};

}  // namespace engine
