/*
 * Rebuilds a stored formation from its source so that its length matches a chosen count.
 */
#include "game/formations/PositionsForceCount.h"

#include "game/formations/CachedPositionsDef.h"

ENGINE_REGISTER_TYPE(PositionsForceCount);

void PositionsForceCount::Validate() {
    CachedPositionsDef* cache = source.Get();
    if (!cache) return;
    cache->ResetAllCache();
    // Asking for the last index appends all those before it; a count of 10 asks for index 9.
    if (forceCount > 0) cache->GetLocalPositionIndex(forceCount - 1);
}
