/*
 * Finds a component's paint tuning, with code defaults as the fallback. The defaults are static
 * because the function returns a reference to them.
 */
#include "game/ground/BasePaintable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/CoreDef.h"
#include "game/core/PaintableDef.h"

const PaintableDef& GetPaintableDef(CoreBehaviour& component) {
    static const PaintableDef defaults;
    const ::CoreDef* def = component.CoreDef();
    if (def && def->paintableDef) return *def->paintableDef;
    // A null CoreDef falls back without a message from this function.
    if (def)
        engine::Log::Error("Object " + component.gameObject()->name +
                           ": its CoreDef has no paintableDef; using the code defaults");
    return defaults;
}
