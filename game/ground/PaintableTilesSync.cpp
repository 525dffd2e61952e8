#include "game/ground/PaintableTilesSync.h"

#include "game/ground/Paintable.h"

PaintableTilesSync::PaintableTilesSync(engine::Engine& engine) : Subsystem(engine) { tiles_.reserve(64); }

void PaintableTilesSync::Add(Paintable* tile) { tiles_.emplace_back(tile); }

void PaintableTilesSync::ApplyAll() {
    for (engine::Ref<Paintable>& tile : tiles_)
        if (Paintable* t = tile.Get()) t->ApplyPendingChanges();
    tiles_.clear();
}
