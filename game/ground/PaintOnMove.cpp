/*
 * Lays or erases dabs by distance travelled rather than by time. Each physics step first ramps the
 * brush radius, then compares the path length with the mark of the current mode. Fill and UnFill
 * keep separate marks, so switching modes resets neither.
 */
#include "game/ground/PaintOnMove.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/PaintableDef.h"
#include "game/ground/MoveTowards.h"
#include "game/ground/PaintableTiled.h"
#include "game/ground/PositionsHistory.h"

ENGINE_REGISTER_TYPE(PaintOnMove);

void PaintOnMove::SetPaintRadius(float value) {
    paintRadius = (maxPaintRadius > 0 && maxPaintRadius < value) ? maxPaintRadius : value;
}

float PaintOnMove::UnpaintDistance() {
    // With 1 behind, a radius of 1 and a soft band of 0.5 this is 2.5 × 1.2 = 3.
    return (unPaintDistanceBehind + currentPaintRadius_ + GetPaintableDef(*this).bridgeWidthSmooth) * 1.2f;
}

void PaintOnMove::FixedUpdate() {
    if (maxPaintRadius > 0 && paintRadius > maxPaintRadius) paintRadius = maxPaintRadius;
    const float step = paintRadiusChangeSpeed * Time().fixedDeltaTime;
    if (mode == Mode::DoNothing) {
        currentPaintRadius_ = MoveTowards(currentPaintRadius_, 0.0f, step);
        return;
    }
    currentPaintRadius_ = MoveTowards(currentPaintRadius_, paintRadius, step);
    PositionsHistory* history = positionsHistory.Get();
    PaintableTiled* ground = paintable.Get();
    if (!history || !ground) return;
    const float length = history->GetLength();
    if (mode == Mode::Fill) {
        if (!(length > lastPaintDistance + paintDistance)) return;
        // The mark jumps to the full length, so a step covering 3 units at paintDistance 1 lays
        // one dab, not three.
        lastPaintDistance = length;
        const engine::Transform& t = *transform();
        ground->ApplyPaint(t.position() + t.forward() * paintForwardDistance, currentPaintRadius_,
                           {1, 1, 1, 1});
        onPaint.Invoke(1.0f);
    } else {
        if (!(length > lastUnpaintDistance + paintDistance)) return;
        lastUnpaintDistance = length;
        ground->ApplyPaint(history->GetHistoryPosition(UnpaintDistance()), currentPaintRadius_, {0, 0, 0, 0});
        onPaint.Invoke(-1.0f);
    }
}
