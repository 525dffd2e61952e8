#pragma once
// TileCleaner: removes the tiles of a tiled ground that hold no paint. Runs only when asked.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ground/PaintableTiled.h"

class TileCleaner final : public engine::Component {
public:
    engine::Ref<PaintableTiled> tiles;

    template <class R>
    static void Reflect(R& r) {
        r.Field("tiles", &TileCleaner::tiles);
    }

    // Gives every empty tile back to its pool and forgets it.
    void CheckTiles();
};
