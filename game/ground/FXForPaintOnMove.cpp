/*
 * Plays effects on a timer while a painter fills or erases. Update takes the interval and the
 * prefab from the painter's mode. Both modes share lastFxSpawnTime, so a change of mode does not
 * restart the wait.
 */
#include "game/ground/FXForPaintOnMove.h"

#include "engine/core/Assert.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/PaintableDef.h"
#include "game/ground/BasePaintable.h"

ENGINE_REGISTER_TYPE(FXForPaintOnMove);

void FXForPaintOnMove::Update() {
    PaintOnMove* painter = paintOnMove.Get();
    if (!painter || painter->mode == PaintOnMove::Mode::DoNothing) return;
    const float now = static_cast<float>(Time().time);
    const bool filling = painter->mode == PaintOnMove::Mode::Fill;
    if (!(now > lastFxSpawnTime + (filling ? timeForFxPaint : timeForFxUnpaint))) return;
    Tessel::FX* prefab = (filling ? paintFxPrefab : unpaintFxPrefab).Get();
    if (!prefab && filling) {
        // A fill effect is part of the painter's look: without it the template is wrong.
        if (!reportedMissingFx_)
            ENGINE_FAIL("FXForPaintOnMove on " + gameObject()->name + ": no paintFxPrefab in fill mode");
        reportedMissingFx_ = true;
        return;
    }
    const float s = painter->currentPaintRadius() + GetPaintableDef(*this).bridgeWidthSmooth;
    // The erase effect is optional: without a prefab nothing is played, but the timer still
    // advances.
    if (prefab) {
        Tessel::FX* fx = prefab->PlayInstance(transform(), transform()->parent());
        // A fill effect takes its height from this object's own scale; an erase effect is scaled
        // evenly.
        if (fx) fx->transform()->SetLocalScale({s, filling ? transform()->localScale().y : s, s});
    }
    // Stores the current time, not the time due, so a long frame is not followed by a burst of
    // catch-up effects.
    lastFxSpawnTime = now;
}
