#pragma once
// PaintableTilesSync: the tiles edited since their meshes were last brought up to date
// (engine.Get<PaintableTilesSync>()). Before each physics step and before drawing it sends
// each such tile's changes to its mesh and collider once, however many dabs reached it.
// The tiles' own work (their queued dabs, mesh data and normals) runs on a few worker
// threads at once; colliders are refreshed on the calling thread afterwards. Main thread
// only; allocates only when more tiles change at once than ever before. Engine::Settle
// leaves no tile waiting.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/ground/TileWorkers.h"

class Paintable;

class PaintableTilesSync final : public engine::Subsystem {
public:
    explicit PaintableTilesSync(engine::Engine& engine);

    // Called by a tile when it first changes after its last update.
    void Add(Paintable* tile);
    // Brings every changed tile up to date now.
    void ApplyAll();
    int PendingCount() const { return static_cast<int>(tiles_.size()); }
    const TileWorkers& workers() const { return workers_; }

    void OnFixedStep(float) override { ApplyAll(); }
    void OnRender() override { ApplyAll(); }
    // The tiles a level's warm-up changed (loaded land, a reset ground) reach their meshes
    // and colliders here, not in its first frame.
    void OnSettle() override { ApplyAll(); }
    // Before physics and the renderer (order 0).
    int Order() const override { return -50; }

private:
    std::vector<engine::Ref<Paintable>> tiles_;
    std::vector<Paintable*> live_;  // tiles_ still alive, during ApplyAll
    TileWorkers workers_;
};
