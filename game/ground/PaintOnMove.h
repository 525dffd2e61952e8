#pragma once
// PaintOnMove: paints or erases the ground along its object's recorded path. Fill lays a
// dab a little ahead of the object each time it has travelled paintDistance; UnFill erases
// well behind it along the path it came by; DoNothing lets the brush shrink to nothing.
// Runs each physics step. Distances in world units, speeds in world units a second.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"
#include "game/ground/PaintableTiled.h"
#include "game/ground/PositionsHistory.h"

class PaintOnMove final : public CoreBehaviour {
public:
    enum class Mode { Fill = 0, UnFill = 1, DoNothing = 2 };

    float paintDistance = 1;          // travel between two dabs
    float unPaintDistanceBehind = 1;  // extra distance behind the object when erasing
    float paintRadiusChangeSpeed = 20;
    float paintRadius = 1;     // the radius the brush moves towards
    float maxPaintRadius = 0;  // bound of paintRadius when greater than 0
    engine::Ref<PaintableTiled> paintable;
    engine::Ref<PositionsHistory> positionsHistory;
    Mode mode = Mode::DoNothing;
    float lastPaintDistance = 0;          // path length at the last fill dab
    float lastUnpaintDistance = 0;        // path length at the last erase dab
    engine::CallbackList<float> onPaint;  // +1 after each fill dab, −1 after each erase dab
    float paintForwardDistance = 0.2f;    // how far ahead of the object a fill dab lands

    template <class R>
    static void Reflect(R& r) {
        CoreBehaviour::Reflect(r);
        r.Field("paintDistance", &PaintOnMove::paintDistance);
        r.Field("unPaintDistanceBehind", &PaintOnMove::unPaintDistanceBehind);
        r.Field("paintRadiusChangeSpeed", &PaintOnMove::paintRadiusChangeSpeed);
        r.Field("paintRadius", &PaintOnMove::paintRadius);
        r.Field("maxPaintRadius", &PaintOnMove::maxPaintRadius);
        r.Field("paintable", &PaintOnMove::paintable);
        r.Field("positionsHistory", &PaintOnMove::positionsHistory);
        r.Field("mode", &PaintOnMove::mode);
        r.Field("paintForwardDistance", &PaintOnMove::paintForwardDistance);
    }

    // The brush radius in use, after this step's ramp.
    float currentPaintRadius() const { return currentPaintRadius_; }
    // paintRadius = value, bounded by maxPaintRadius when that is greater than 0.
    void SetPaintRadius(float value);
    // How far back along the path an erase dab lands with the current radius.
    float UnpaintDistance();

    void FixedUpdate() override;

private:
    float currentPaintRadius_ = 0;
};

ENGINE_ENUM_VALUES(PaintOnMove::Mode, Fill, UnFill, DoNothing);
