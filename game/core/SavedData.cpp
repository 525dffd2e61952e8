/*
 * Corrects a record just after it is read, capping the level index instead of rejecting the
 * record.
 */
#include "game/core/SavedData.h"

#include "engine/core/Log.h"

bool SavedData::OnAfterDeserialize(engine::ReadContext& ctx) {
    // Find returns a pointer, null without a level entry, through which the cap is written back.
    int64_t* level = inventory.Find(SavedDataTUType::LEVEL_IDX);
    if (level && *level > kMaxLevelIdx) {
        engine::Log::Error(ctx.file + ": field inventory: the level index " + std::to_string(*level) +
                           " is past the last level a record holds; read as " + std::to_string(kMaxLevelIdx));
        *level = kMaxLevelIdx;
    }
    return true;
}
