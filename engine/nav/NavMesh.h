#pragma once
// The navigation of one Engine (engine.Get<NavMesh>()): the navigation meshes in effect
// and the queries over them. At the start of each frame it puts finished asynchronous
// updates of its meshes in effect, so queries never see a mesh change in mid-frame.
// With swapAfterFrames set, an update goes in effect exactly that many frames after it
// started instead, the main thread waiting for a late worker: a run then repeats frame
// for frame whatever the machine's speed (headless and autoplay runs).
// A query runs on the first mesh (in the order added) onto which its start snaps.
// Main thread only.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavPath.h"

namespace engine {

class NavMeshData;

class NavMesh final : public Subsystem {
public:
    static constexpr uint32_t kAllAreas = NavAreas::kAllAreas;

    explicit NavMesh(Engine& engine);
    ~NavMesh() override;

    // Area index by name ("Walkable" 0, "Not Walkable" 1); -1 for an unknown name.
    static int GetAreaFromName(std::string_view name) { return NavAreas::FromName(name); }
    // 1 << area; 0 for an index outside 0..31.
    static uint32_t AreaToMask(int area) { return NavAreas::ToMask(area); }

    // See NavQuery::CalculatePath. Invalid when no mesh takes the start.
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, uint32_t areaMask, NavPath& path);
    // Nearest point within maxDistance on any mesh, on the areas in areaMask.
    bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit,
                        uint32_t areaMask = kAllAreas);

    // Meshes queried and kept up to date; a mesh removes itself when destroyed.
    void Add(NavMeshData& data);
    void Remove(NavMeshData& data);
    const std::vector<NavMeshData*>& Meshes() const { return meshes_; }

    // 0: an update goes in effect at the first frame start after its worker finished.
    // N > 0: at the Nth frame start after the frame it started in, waiting for the worker.
    int swapAfterFrames = 0;
    // With swapAfterFrames set, an update that builds every tile (a mesh's first build on
    // the worker, or new settings) goes in effect this many frames after it started if
    // that is later: such a build takes several frames' worth of a worker, and waiting
    // for it at the next frame start would put it back on the main thread.
    int fullBuildSwapAfterFrames = 0;

    // The frame figures of the swaps: milliseconds the main thread waited for late workers
    // at this frame's start; how many swaps have had to wait so far, and for how long.
    double WaitedMsThisFrame() const { return waitedMs_; }
    long LateSwaps() const { return lateSwaps_; }
    double LateSwapsMs() const { return lateSwapsMs_; }

    long CurrentFrame() const { return engine_.Time().frameCount; }

    void OnFrameBegin() override;

private:
    std::vector<NavMeshData*> meshes_;
    double waitedMs_ = 0;
    long lateSwaps_ = 0;
    double lateSwapsMs_ = 0;
};

}  // namespace engine
