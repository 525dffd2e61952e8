#include "game/ground/TileCleaner.h"

#include <vector>

#include "engine/core/Engine.h"
#include "game/ground/Paintable.h"
#include "game/ground/PaintableTiled.h"
#include "toolkit/foundation/PoolsManager.h"

ENGINE_REGISTER_TYPE(TileCleaner);

void TileCleaner::CheckTiles() {
    PaintableTiled* ground = tiles.Get();
    if (!ground || !ground->tiles) return;
    // Collected first, removed after: the map is not edited while it is walked.
    std::vector<glm::ivec2> empty;
    for (auto& [coords, tile] : *ground->tiles)
        if (tile && tile->IsEmpty()) empty.push_back(coords);
    // Tiles come from the pools: they go back there, not to the destroyer.
    for (const glm::ivec2& coords : empty) {
        Tessel::Pooling::PoolsManager::ReleaseObject(ground->tiles->at(coords)->gameObject());
        ground->tiles->erase(coords);
    }
}
