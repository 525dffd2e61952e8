#pragma once
// PaintOnClick: paints the ground straight from the pointer buttons, on its own (not through
// the game's input routing): the primary button lays `color` dabs, the secondary one
// `bgColor` dabs, once per frame each while held, where the pointer meets the paint plane.
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"
#include "game/ground/PaintableTiled.h"
#include "game/ground/PositionFromScreenPos.h"

class PaintOnClick final : public CoreBehaviour {
public:
    engine::Ref<PaintableTiled> paintable;
    engine::Color color{0, 0, 0, 1};    // alpha 1 raises land
    engine::Color bgColor{0, 0, 0, 0};  // alpha 0 erases
    float radiusPaint = 1;              // world units
    engine::Ref<PositionFromScreenPos> positionFromScreenPos;

    template <class R>
    static void Reflect(R& r) {
        CoreBehaviour::Reflect(r);
        r.Field("paintable", &PaintOnClick::paintable);
        r.Field("color", &PaintOnClick::color);
        r.Field("bgColor", &PaintOnClick::bgColor);
        r.Field("radiusPaint", &PaintOnClick::radiusPaint);
        r.Field("positionFromScreenPos", &PaintOnClick::positionFromScreenPos);
    }

    // Prepares the ground.
    void Start() override;
    void Update() override;
};
