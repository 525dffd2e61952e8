#include "game/ground/TileCleaner.h"

#include <vector>

#include "engine/core/Engine.h"
#include "game/ground/Paintable.h"
#include "game/ground/PaintableTiled.h"

ENGINE_REGISTER_TYPE(TileCleaner);

void TileCleaner::CheckTiles() {
    PaintableTiled* ground = tiles.Get();
    if (!ground || !ground->tiles) return;
    // Collected first, removed after: the map is not edited while it is walked.
    std::vector<glm::ivec2> empty;
    for (auto& [coords, tile] : *ground->tiles)
        if (tile && tile->IsEmpty()) empty.push_back(coords);
    engine::Engine& engine = GetEngine();
    for (const glm::ivec2& coords : empty) {
        engine.Destroy(ground->tiles->at(coords)->gameObject());
        ground->tiles->erase(coords);
    }
}
