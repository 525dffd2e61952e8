#pragma once
// FXForPaintOnMove: while its painter fills or erases, spawns the matching effect at this
// object every timeForFxPaint / timeForFxUnpaint seconds of game time, parented under this
// object's parent and sized to the brush (radius + the ground's soft band).
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"
#include "game/ground/PaintOnMove.h"
#include "toolkit/feedback/FX.h"

class FXForPaintOnMove final : public CoreBehaviour {
public:
    engine::Ref<Tessel::FX> paintFxPrefab;  // required in fill mode
    float timeForFxPaint = 0.1f;            // seconds between two fill effects
    engine::Ref<Tessel::FX> unpaintFxPrefab;
    float timeForFxUnpaint = 0.1f;  // seconds between two erase effects
    float lastFxSpawnTime = 0;      // game time of the last effect, both modes
    engine::Ref<PaintOnMove> paintOnMove;

    template <class R>
    static void Reflect(R& r) {
        CoreBehaviour::Reflect(r);
        r.Field("paintFxPrefab", &FXForPaintOnMove::paintFxPrefab);
        r.Field("timeForFxPaint", &FXForPaintOnMove::timeForFxPaint);
        r.Field("unpaintFxPrefab", &FXForPaintOnMove::unpaintFxPrefab);
        r.Field("timeForFxUnpaint", &FXForPaintOnMove::timeForFxUnpaint);
        r.Field("paintOnMove", &FXForPaintOnMove::paintOnMove);
    }

    void Update() override;

private:
    bool reportedMissingFx_ = false;
};
