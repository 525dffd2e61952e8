#pragma once
// PaintOnClickVisualizer: a preview of PaintOnClick's brush: `graphic` is shown where the
// pointer meets the paint plane, scaled to the dab's full reach (radius + soft band), and
// hidden when the pointer misses the plane.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/CoreBehaviour.h"
#include "game/ground/PaintOnClick.h"

class PaintOnClickVisualizer final : public CoreBehaviour {
public:
    engine::Ref<PaintOnClick> paintOnClick;
    engine::Ref<engine::Transform> graphic;

    template <class R>
    static void Reflect(R& r) {
        CoreBehaviour::Reflect(r);
        r.Field("paintOnClick", &PaintOnClickVisualizer::paintOnClick);
        r.Field("graphic", &PaintOnClickVisualizer::graphic);
    }

    void Update() override;
};
