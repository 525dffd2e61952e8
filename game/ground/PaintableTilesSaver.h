#pragma once
// PaintableTilesSaver: puts a section's pre-drawn land (a ground snapshot) onto its tiled
// ground.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ground/PaintableTiled.h"
#include "game/ground/PaintableTilesColorSerialized.h"

class PaintableTilesSaver final : public engine::Component {
public:
    engine::Ref<PaintableTiled> tilesInstance;
    const PaintableTilesColorSerialized* savedTilesColor = nullptr;  // required (may be empty)

    template <class R>
    static void Reflect(R& r) {
        r.Field("tilesInstance", &PaintableTilesSaver::tilesInstance);
        r.Field("savedTilesColor", &PaintableTilesSaver::savedTilesColor);
    }

    // Resets the ground (preparing it if needed), then gives each tile named in the snapshot
    // its stored paint: black, no height transitions. Loading twice equals loading once.
    void NewLoad();

    // The paint of every tile of `ground` that holds any, as a snapshot (tiles in coordinate
    // order). Loading it into a ground of the same grid gives back every vertex's alpha.
    static PaintableTilesColorSerialized Capture(const PaintableTiled& ground);
};
