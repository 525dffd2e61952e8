/*
 * Rejects a ground snapshot at load when its paint list is shorter than its coordinate list;
 * surplus paint entries pass, having no tile to go to.
 */
#include "game/ground/PaintableTilesColorSerialized.h"

#include <string>

#include "engine/reflect/ReadContext.h"

ENGINE_REGISTER_TYPE(PaintableTilesColorSerialized);

void PaintableTilesColorSerialized::OnLoaded(engine::ReadContext& ctx) {
    if (meshDatas.size() < coords.size()) {
        engine::FieldScope scope(ctx, "meshDatas");
        ctx.Error("has " + std::to_string(meshDatas.size()) + " entries for " +
                  std::to_string(coords.size()) + " coords");
    }
}
