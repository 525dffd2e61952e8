/*
 * Flushes queued tiles in two passes: mesh preparation, spread over workers unless two tiles share
 * a mesh, then finishing one by one in queue order. Tiles destroyed since they were queued are
 * dropped.
 */
#include "game/ground/PaintableTilesSync.h"

#include "game/ground/Paintable.h"

PaintableTilesSync::PaintableTilesSync(engine::Engine& engine) : Subsystem(engine) {
    tiles_.reserve(64);
    live_.reserve(64);
}

void PaintableTilesSync::Add(Paintable* tile) { tiles_.emplace_back(tile); }

void PaintableTilesSync::ApplyAll() {
    live_.clear();
    for (engine::Ref<Paintable>& tile : tiles_)
        if (Paintable* t = tile.Get()) live_.push_back(t);
    // Emptied before any tile is processed, so a tile added meanwhile stays queued for the next
    // ApplyAll.
    tiles_.clear();
    // Tiles sharing one mesh would write it at the same time: those go one by one.
    bool shared = false;
    for (size_t a = 0; a < live_.size() && !shared; ++a)
        for (size_t b = a + 1; b < live_.size() && !shared; ++b)
            shared = live_[a]->TileMesh() && live_[a]->TileMesh() == live_[b]->TileMesh();
    auto prepare = [this](int i) { live_[i]->PrepareMesh(); };
    if (shared) {
        for (int i = 0; i < static_cast<int>(live_.size()); ++i) prepare(i);
    } else {
        workers_.For(static_cast<int>(live_.size()), prepare);
    }
    for (Paintable* t : live_) t->FinishPendingChanges();
    live_.clear();
}
