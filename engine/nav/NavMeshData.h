#pragma once
// A tiled navigation mesh built from world geometry (NavSource lists), with its queries.
//
// Build() makes every tile at once on the calling thread. UpdateAsync() rebuilds, on a
// worker thread, only the tiles whose geometry changed: those that the old or the new
// bounds of a changed, added or removed source reach into (a source changes when its
// version, bounds or area does). The finished tiles replace the old ones when
// ApplyFinishedUpdate() runs, which the NavMesh subsystem does at the start of each frame
// for the meshes added to it; until then queries see the previous mesh. (For a source
// whose triangles are the same with some vertices moved, only the tiles around the moved
// triangles count as changed.) An update asked
// for while one runs waits for it and then starts from the result (a newer request
// replaces one that is still waiting; both handles finish together). Changed build
// settings or bounds rebuild every tile, still on the worker.
//
// Each mesh has one worker thread, started with its first build or update and kept for
// the mesh's life: it sleeps between updates. Destroying the mesh while an update runs is
// safe: the worker is told to stop and is waited for (at most the tile it is building),
// then ends. Everything but the worker is main thread only.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshUpdateOperation.h"
#include "engine/nav/NavQuery.h"
#include "engine/nav/NavSource.h"

class dtNavMesh;

namespace engine {

class NavMesh;
struct NavTileResult;

class NavMeshData {
public:
    // `name` starts this mesh's log lines ("NavMeshSurface 'Section'").
    explicit NavMeshData(std::string name = "NavMeshData");
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Replaces the mesh with one built now from `sources`. A running or waiting update is
    // dropped (its handles finish as applied: this build supersedes them). False, after
    // logging why, for settings that cannot make a mesh; the old mesh then stays.
    bool Build(const NavBuildSettings& settings, std::vector<NavSource> sources);
    // Starts (or queues) an update to `sources`, the full list of what the mesh is made
    // of. Invalid settings finish the handle at once, not applied (logged).
    NavMeshUpdateOperation UpdateAsync(const NavBuildSettings& settings,
                                       const std::vector<NavSource>& sources);
    // Puts a finished update in effect (main thread, at a frame boundary). True if it did.
    bool ApplyFinishedUpdate();
    // Waits for the running update's worker, however long it takes, and puts the result in
    // effect; the wait is recorded in LastUpdate().waitMs. True if an update was applied.
    bool FinishUpdate();
    // The frame count at which the running update started (meaningful while IsUpdating();
    // 0 for a mesh that no NavMesh subsystem lists).
    long UpdateStartFrame() const;
    // An update was started and is not in effect yet.
    bool IsUpdating() const { return job_ != nullptr; }
    // The running update builds every tile (the mesh's first build, or new settings).
    bool IsFullUpdate() const;
    // The worker has finished; the next ApplyFinishedUpdate puts the result in effect.
    bool IsUpdateReady() const;

    bool HasMesh() const { return mesh_ != nullptr; }
    const NavBuildSettings& Settings() const { return settings_; }
    // What the mesh in effect was built from.
    const std::vector<NavSource>& Sources() const { return sources_; }
    // The newest source handed in with this id (waiting, being built or in effect), or
    // nullptr: lets a caller reuse the geometry of a source whose version is unchanged.
    const NavSource* FindSource(uint64_t id) const;
    // An empty geometry buffer for a new source, kept from an earlier one that no source
    // shares any more (so neither the worker nor the mesh in effect reads it), or new.
    // Buffers keep their capacity, so refilling one after each stroke allocates nothing.
    std::shared_ptr<NavSourceGeometry> FreeGeometry();

    // Tiles holding polygons.
    int TileCount() const;
    // How often tile (x, z) has been built since the last full build or settings change.
    int TileBuildCount(int x, int z) const;

    struct UpdateStats {
        bool full = false;              // every tile was built
        std::vector<glm::ivec2> tiles;  // the tiles built
        double buildMs = 0;             // building the tiles (worker, or Build's own thread)
        double inEffectMs = 0;          // from the start of building to the tiles being in effect
        double swapMs = 0;              // main-thread time spent putting the tiles in
        double waitMs = 0;              // main-thread time spent waiting for a late worker
        long frames = 0;                // frame starts from the start to the tiles in effect
    };
    // About the last build or update put in effect.
    const UpdateStats& LastUpdate() const { return stats_; }

    NavQuery& Query() { return query_; }
    const dtNavMesh* DetourMesh() const { return mesh_; }

private:
    friend class NavMesh;
    using Clock = std::chrono::steady_clock;
    struct Request {
        NavBuildSettings settings;
        std::vector<NavSource> sources;
        std::vector<NavMeshUpdateOperation> ops;
    };
    struct Job;

    // Copies the usable sources of `in` to `out` (emptied first), logging those left out.
    bool Prepare(const NavBuildSettings& settings, const std::vector<NavSource>& in,
                 std::vector<NavSource>& out, const char* operation);
    // Makes room, after a full build, for the updates to come: a spare geometry buffer the
    // size of each source's, and the lists an update fills.
    void ReserveForUpdates();
    std::unique_ptr<Job> TakeJob();
    void RecycleJob(std::unique_ptr<Job> job);
    void StartJob(std::unique_ptr<Job> job);
    void StopJob(bool applied);
    static void RunJob(Job& job);
    // Starts the worker thread unless it runs; false if the system gave no thread.
    bool StartWorker();
    void WorkerLoop();
    // Takes job_ back from the worker: blocks until the worker is not building it (the
    // job is told to stop first) and makes sure it never starts.
    void CancelOnWorker();
    // Blocks until the worker has finished job_.
    void WaitForWorker();
    // A handle for a new update, on a state no handle holds any more, or new.
    NavMeshUpdateOperation NewOperation();
    // Puts built tiles into `mesh` (replacing those there); counts them in tileBuilds_.
    void InsertTiles(dtNavMesh& mesh, std::vector<NavTileResult>& results, std::vector<std::string>& errors);
    dtNavMesh* CreateMesh(const NavBuildSettings& settings) const;
    void ReplaceMesh(dtNavMesh* mesh, const NavBuildSettings& settings);
    void LogErrors(const std::vector<std::string>& errors) const;
    long CurrentFrame() const;

    std::string name_;
    NavBuildSettings settings_;
    std::vector<NavSource> sources_;
    dtNavMesh* mesh_ = nullptr;  // owned
    NavQuery query_;
    std::vector<int> tileBuilds_;
    UpdateStats stats_;
    std::unique_ptr<Job> job_;
    std::unique_ptr<Request> queued_;
    std::unique_ptr<Request> spareRequest_;  // a queued request's lists, kept once it started
    std::vector<std::shared_ptr<NavMeshUpdateOperation::State>> operationPool_;

    // The worker: it takes `pending_`, builds it and clears `running_`; `quit_` ends it.
    std::thread worker_;
    std::mutex workerMutex_;
    std::condition_variable wake_;   // main thread to worker: a job or quit
    std::condition_variable idle_;   // worker to main thread: a job is done
    Job* pending_ = nullptr;         // guarded by workerMutex_
    Job* running_ = nullptr;         // guarded by workerMutex_
    bool quit_ = false;              // guarded by workerMutex_
    NavMesh* registry_ = nullptr;    // the NavMesh subsystem that lists this mesh
    std::unique_ptr<Job> spareJob_;  // a finished job kept for its buffers
    std::vector<std::shared_ptr<NavSourceGeometry>> geometryPool_;
    std::vector<std::pair<uint64_t, size_t>> idOrder_;  // Prepare's (id, position) pairs
    std::vector<bool> repeated_;                        // Prepare's ids seen before
};

}  // namespace engine
