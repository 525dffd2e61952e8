#include "engine/nav/NavMeshData.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <atomic>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/internal/NavChangedTiles.h"
#include "engine/nav/internal/NavTileBuilder.h"

namespace engine {

// What the worker reads (settings, sources, previous: fixed once started) and writes
// (tiles, results, errors, times: read by the main thread only after `finished`). Finished
// jobs are kept for their buffers.
struct NavMeshData::Job {
    NavBuildSettings settings;
    std::vector<NavSource> sources;
    // What the mesh in effect was built from: the data's own list, which stays as it is
    // while a job runs.
    const std::vector<NavSource>* previous = nullptr;
    // More than one handle when newer requests replaced a waiting one; they finish together with
    // this job.
    std::vector<NavMeshUpdateOperation> ops;
    std::vector<glm::ivec2> tiles;
    bool full = false;
    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};
    std::vector<NavTileResult> results;
    std::vector<std::string> errors;
    Clock::time_point start, end;
    long startFrame = 0;
};

namespace {
double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::vector<glm::ivec2> AllTiles(const NavBuildSettings& s) {
    std::vector<glm::ivec2> tiles;
    tiles.reserve(static_cast<size_t>(s.TilesX()) * s.TilesZ());
    for (int z = 0; z < s.TilesZ(); ++z)
        for (int x = 0; x < s.TilesX(); ++x) tiles.emplace_back(x, z);
    return tiles;
}

// Room kept for sources added between full builds, and for the handles of an update.
constexpr size_t kSourceHeadroom = 8;
constexpr size_t kOperationsReserved = 8;

// Smallest power of two not below v: 100 gives 128, and both 0 and 1 give 1.
uint32_t NextPow2(uint32_t v) {
    uint32_t p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Rounds up for values between powers of two: 100 gives 7, as 128 does.
int Log2(uint32_t v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}
}  // namespace

NavMeshData::NavMeshData(std::string name) : name_(std::move(name)) {}

NavMeshData::~NavMeshData() {
    if (registry_) registry_->Remove(*this);
    StopJob(false);
    if (worker_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(workerMutex_);
            quit_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }
    if (mesh_) dtFreeNavMesh(mesh_);
}

// Refused settings leave `out` untouched. `in` and `out` must be different lists, because `out` is
// emptied before `in` is copied.
bool NavMeshData::Prepare(const NavBuildSettings& settings, const std::vector<NavSource>& in,
                          std::vector<NavSource>& out, const char* operation) {
    std::string error;
    if (!settings.Validate(error)) {
        Log::Error(name_ + ": cannot " + operation + " the navigation mesh: " + error);
        return false;
    }
    // Ids name sources from one update to the next, so a repeated id would hide changes:
    // the first source with geometry of each id is kept.
    idOrder_.clear();
    for (size_t i = 0; i < in.size(); ++i)
        if (in[i].geometry) idOrder_.emplace_back(in[i].id, i);
    // Sorting the (id, position) pairs puts equal ids side by side with the earliest position
    // first. Ids 7, 3, 7 become (3,1), (7,0), (7,2), so only position 2 is marked as repeated.
    std::sort(idOrder_.begin(), idOrder_.end());
    repeated_.assign(in.size(), false);
    for (size_t i = 1; i < idOrder_.size(); ++i)
        if (idOrder_[i].first == idOrder_[i - 1].first) repeated_[idOrder_[i].second] = true;
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const NavSource& s = in[i];
        if (!s.geometry)
            Log::Warning(name_ + ": navigation source " + std::to_string(s.id) + " has no geometry; skipped");
        else if (repeated_[i])
            Log::Warning(name_ + ": navigation source id " + std::to_string(s.id) +
                         " given twice; the second is skipped");
        else
            out.push_back(s);
    }
    return true;
}

// The pool keeps a reference to what it returns, so the caller must hold the pointer: if it lets
// go, the count is back to 1 and the next call can hand out the same buffer again.
std::shared_ptr<NavSourceGeometry> NavMeshData::FreeGeometry() {
    // Every other holder of a buffer is a source on this thread (the worker reads the
    // sources of its job and of the mesh in effect, which hold theirs), so a buffer only
    // the pool holds is free.
    for (const std::shared_ptr<NavSourceGeometry>& geometry : geometryPool_)
        if (geometry.use_count() == 1) {
            geometry->vertices.clear();
            geometry->indices.clear();
            return geometry;
        }
    return geometryPool_.emplace_back(std::make_shared<NavSourceGeometry>());
}

dtNavMesh* NavMeshData::CreateMesh(const NavBuildSettings& s) const {
    dtNavMeshParams params{};
    glm::vec3 origin = s.bounds.min();
    params.orig[0] = origin.x;
    params.orig[1] = origin.y;
    params.orig[2] = origin.z;
    params.tileWidth = params.tileHeight = s.TileWorldSize();
    // A grid of 10 by 10 tiles is 100, rounded up to 128. That takes 7 of the 22 bits and leaves
    // 15, so each tile may hold 1 << 15 = 32768 polygons. More tiles mean fewer polygons in each.
    uint32_t tiles = NextPow2(static_cast<uint32_t>(s.TilesX() * s.TilesZ()));
    params.maxTiles = static_cast<int>(tiles);
    params.maxPolys = 1 << (22 - Log2(tiles));  // see NavBuildSettings: 22 bits for tile and polygon
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        Log::Error(name_ + ": Detour could not create a navigation mesh of " + std::to_string(tiles) +
                   " tiles");
        // The pointer is null when the allocation itself failed, which dtFreeNavMesh accepts.
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    return mesh;
}

void NavMeshData::ReplaceMesh(dtNavMesh* mesh, const NavBuildSettings& settings) {
    if (mesh_) dtFreeNavMesh(mesh_);
    mesh_ = mesh;
    settings_ = settings;
    // The query object was set up for the mesh just freed, so it has to be pointed at the new one
    // before anyone queries again.
    query_.Reset(mesh_, settings_);
    tileBuilds_.assign(static_cast<size_t>(settings.TilesX()) * settings.TilesZ(), 0);
}

void NavMeshData::InsertTiles(dtNavMesh& mesh, std::vector<NavTileResult>& results,
                              std::vector<std::string>& errors) {
    const int maxPolys = mesh.getParams()->maxPolys;
    for (NavTileResult& r : results) {
        if (dtTileRef old = mesh.getTileRefAt(r.x, r.z, 0)) mesh.removeTile(old, nullptr, nullptr);
        ++tileBuilds_[static_cast<size_t>(r.z) * settings_.TilesX() + r.x];
        if (r.data.empty()) continue;
        const auto* header = reinterpret_cast<const dtMeshHeader*>(r.data.data());
        auto where = [&r] { return "tile (" + std::to_string(r.x) + ", " + std::to_string(r.z) + ")"; };
        if (header->polyCount > maxPolys) {
            errors.push_back(where() + " has " + std::to_string(header->polyCount) + " polygons, at most " +
                             std::to_string(maxPolys) + " fit; use larger cells or smaller tiles");
            continue;
        }
        if (dtStatusFailed(mesh.addTile(r.data.data(), r.data.size(), DT_TILE_FREE_DATA, 0, nullptr))) {
            errors.push_back(where() + " could not be added to the mesh");
            continue;
        }
        r.data.Release();  // the mesh frees it now
    }
}

void NavMeshData::LogErrors(const std::vector<std::string>& errors) const {
    for (const std::string& e : errors) Log::Warning(name_ + ": navigation build: " + e);
}

bool NavMeshData::Build(const NavBuildSettings& settings, std::vector<NavSource> given) {
    std::vector<NavSource> sources;
    // Both steps that can fail come before StopJob, so a refused build leaves the current mesh and
    // a running update as they were.
    if (!Prepare(settings, given, sources, "build")) return false;
    dtNavMesh* mesh = CreateMesh(settings);
    if (!mesh) return false;
    // It must also come before sources_ is replaced below, since the worker compares against that
    // list.
    StopJob(true);  // this build supersedes it

    Clock::time_point start = Clock::now();
    std::vector<glm::ivec2> tiles = AllTiles(settings);
    std::vector<NavTileResult> results;
    std::vector<std::string> errors;
    NavTileBuilder builder(settings);
    for (const glm::ivec2& t : tiles) results.push_back(builder.Build(t.x, t.y, sources, errors));
    Clock::time_point built = Clock::now();
    ReplaceMesh(mesh, settings);
    InsertTiles(*mesh_, results, errors);
    sources_ = std::move(sources);
    ReserveForUpdates();
    LogErrors(errors);
    Clock::time_point end = Clock::now();
    // The wait time and frame count keep their zero defaults, because a direct build has neither.
    stats_ = UpdateStats{true, std::move(tiles), Ms(built - start), Ms(end - start), Ms(end - built)};
    return true;
}

NavMeshUpdateOperation NavMeshData::NewOperation() {
    // Only this thread copies handles, so a state that the pool alone holds is free.
    for (const std::shared_ptr<NavMeshUpdateOperation::State>& state : operationPool_)
        if (state.use_count() == 1) return NavMeshUpdateOperation::Start(state);
    return NavMeshUpdateOperation::Start(
        operationPool_.emplace_back(std::make_shared<NavMeshUpdateOperation::State>()));
}

NavMeshUpdateOperation NavMeshData::UpdateAsync(const NavBuildSettings& settings,
                                                const std::vector<NavSource>& sources) {
    NavMeshUpdateOperation op = NewOperation();
    if (job_) {
        // A newer request replaces the waiting one in place; a first one takes the kept
        // lists. Prepare refuses before it touches the list it fills.
        std::unique_ptr<Request>& request = queued_ ? queued_ : spareRequest_;
        if (!request) request = std::make_unique<Request>();
        if (!Prepare(settings, sources, request->sources, "update")) {
            op.Finish(false);
            return op;
        }
        request->settings = settings;
        request->ops.push_back(op);
        if (!queued_) queued_ = std::move(spareRequest_);
        return op;
    }
    std::unique_ptr<Job> job = TakeJob();
    if (!Prepare(settings, sources, job->sources, "update")) {
        RecycleJob(std::move(job));
        op.Finish(false);
        return op;
    }
    job->settings = settings;
    job->ops.push_back(op);
    StartJob(std::move(job));
    return op;
}

void NavMeshData::ReserveForUpdates() {
    // Painting adds sources (new ground tiles) between full builds: the lists get room for
    // a few more than the build had.
    const size_t n = sources_.size();
    const size_t room = n + n / 2 + kSourceHeadroom;
    idOrder_.reserve(room);
    repeated_.reserve(room);
    if (!spareJob_) spareJob_ = std::make_unique<Job>();
    if (!spareRequest_) spareRequest_ = std::make_unique<Request>();  // none waits after a build
    spareRequest_->sources.reserve(room);
    spareRequest_->ops.reserve(kOperationsReserved);
    spareJob_->sources.reserve(room);
    spareJob_->ops.reserve(kOperationsReserved);
    while (operationPool_.size() < kOperationsReserved)
        operationPool_.push_back(std::make_shared<NavMeshUpdateOperation::State>());
    // Spare geometry buffers, as large as the largest source since any source may be the
    // one that changes: two sets, one for the update that runs and one for the update
    // waiting behind it, so that even updates changing every source allocate none while the
    // mesh in effect holds its own set.
    size_t vertices = 0, indices = 0;
    for (const NavSource& source : sources_) {
        vertices = std::max(vertices, source.geometry->vertices.size());
        indices = std::max(indices, source.geometry->indices.size());
    }
    StartWorker();
    size_t free = 0;
    for (const std::shared_ptr<NavSourceGeometry>& geometry : geometryPool_)
        if (geometry.use_count() == 1) {
            geometry->vertices.reserve(vertices);
            geometry->indices.reserve(indices);
            ++free;
        }
    for (; free < 2 * n; ++free) {
        auto spare = std::make_shared<NavSourceGeometry>();
        spare->vertices.reserve(vertices);
        spare->indices.reserve(indices);
        geometryPool_.push_back(std::move(spare));
    }
    geometryPool_.reserve(geometryPool_.size() + kSourceHeadroom);
}

std::unique_ptr<NavMeshData::Job> NavMeshData::TakeJob() {
    std::unique_ptr<Job> job = spareJob_ ? std::move(spareJob_) : std::make_unique<Job>();
    // Relaxed order is enough here: no thread has the job yet, and starting one makes these writes
    // visible to it.
    job->cancel.store(false, std::memory_order_relaxed);
    job->finished.store(false, std::memory_order_relaxed);
    job->tiles.clear();
    job->errors.clear();
    return job;
}

// Its handles must be finished before this call, since they are dropped here. Clearing keeps each
// list's capacity for the next job.
void NavMeshData::RecycleJob(std::unique_ptr<Job> job) {
    job->sources.clear();  // lets go of their geometry
    job->results.clear();
    job->ops.clear();
    job->previous = nullptr;
    spareJob_ = std::move(job);
}

bool NavMeshData::StartWorker() {
    if (worker_.joinable()) return true;
    try {
        worker_ = std::thread(&NavMeshData::WorkerLoop, this);
        return true;
    } catch (const std::system_error& e) {
        Log::Warning(name_ + ": no worker thread for the navigation updates (" + e.what() +
                     "); they are built on the main thread");
        return false;
    }
}

void NavMeshData::WorkerLoop() {
    std::unique_lock<std::mutex> lock(workerMutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || pending_; });
        if (quit_) return;
        Job* job = running_ = std::exchange(pending_, nullptr);
        lock.unlock();
        RunJob(*job);
        lock.lock();
        running_ = nullptr;
        idle_.notify_all();
    }
}

void NavMeshData::CancelOnWorker() {
    std::unique_lock<std::mutex> lock(workerMutex_);
    if (pending_ == job_.get()) pending_ = nullptr;  // not picked up: it never runs
    idle_.wait(lock, [this] { return running_ != job_.get(); });
}

void NavMeshData::WaitForWorker() {
    std::unique_lock<std::mutex> lock(workerMutex_);
    idle_.wait(lock, [this] { return job_->finished.load(std::memory_order_acquire); });
}

void NavMeshData::StartJob(std::unique_ptr<Job> job) {
    job->full = !mesh_ || !(job->settings == settings_);
    job->previous = &sources_;
    job->startFrame = CurrentFrame();
    job_ = std::move(job);
    if (!StartWorker()) {
        RunJob(*job_);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(workerMutex_);
        pending_ = job_.get();
    }
    wake_.notify_one();
}

void NavMeshData::RunJob(Job& job) {
    job.start = Clock::now();
    // Finding the changed tiles compares whole vertex lists: done here, off the main thread.
    job.tiles = job.full ? AllTiles(job.settings) : ChangedTiles(job.settings, *job.previous, job.sources);
    NavTileBuilder builder(job.settings);  // with its own Recast context
    job.results.reserve(job.tiles.size());
    for (const glm::ivec2& t : job.tiles) {
        // Tested between tiles, so stopping waits for one tile at most. The partial results are
        // never applied, as StopJob, which sets the flag, discards the job.
        if (job.cancel.load(std::memory_order_relaxed)) break;
        job.results.push_back(builder.Build(t.x, t.y, job.sources, job.errors));
    }
    job.end = Clock::now();
    // Must stay the last write: the release pairs with the acquire in IsUpdateReady, so a main
    // thread that sees true also sees the results, errors and times.
    job.finished.store(true, std::memory_order_release);
}

void NavMeshData::StopJob(bool applied) {
    if (job_) {
        job_->cancel.store(true, std::memory_order_relaxed);
        CancelOnWorker();
    }
    if (job_)
        for (const auto& op : job_->ops) op.Finish(applied);
    if (queued_) {
        for (const auto& op : queued_->ops) op.Finish(applied);
        queued_->sources.clear();
        queued_->ops.clear();
        spareRequest_ = std::move(queued_);
    }
    if (job_) RecycleJob(std::move(job_));
}

bool NavMeshData::IsUpdateReady() const { return job_ && job_->finished.load(std::memory_order_acquire); }

long NavMeshData::CurrentFrame() const { return registry_ ? registry_->CurrentFrame() : 0; }

bool NavMeshData::IsFullUpdate() const { return job_ && job_->full; }

long NavMeshData::UpdateStartFrame() const { return job_ ? job_->startFrame : 0; }

bool NavMeshData::FinishUpdate() {
    if (!job_) return false;
    double waitMs = 0;
    if (!IsUpdateReady()) {
        const Clock::time_point start = Clock::now();
        WaitForWorker();
        waitMs = Ms(Clock::now() - start);
    }
    const bool applied = ApplyFinishedUpdate();
    if (applied) stats_.waitMs = waitMs;
    return applied;
}

bool NavMeshData::ApplyFinishedUpdate() {
    // The worker's release of `finished` makes everything it wrote to the job visible here.
    if (!IsUpdateReady()) return false;
    Clock::time_point swapStart = Clock::now();
    std::unique_ptr<Job> job = std::move(job_);
    bool applied = true;
    if (job->full) {
        if (dtNavMesh* mesh = CreateMesh(job->settings))
            ReplaceMesh(mesh, job->settings);
        else
            applied = false;
    }
    if (applied) {
        InsertTiles(*mesh_, job->results, job->errors);
        sources_.swap(job->sources);
        LogErrors(job->errors);
        Clock::time_point end = Clock::now();
        stats_ = UpdateStats{job->full,
                             std::move(job->tiles),
                             Ms(job->end - job->start),
                             Ms(end - job->start),
                             Ms(end - swapStart),
                             0.0,
                             CurrentFrame() - job->startFrame};
    }
    for (const auto& op : job->ops) op.Finish(applied);
    RecycleJob(std::move(job));
    if (queued_) {
        // The lists trade places, so that the request and the job both keep their room.
        std::unique_ptr<Job> next = TakeJob();
        next->settings = queued_->settings;
        next->sources.swap(queued_->sources);
        next->ops.swap(queued_->ops);
        queued_->sources.clear();
        queued_->ops.clear();
        spareRequest_ = std::move(queued_);
        StartJob(std::move(next));
    }
    return applied;
}

const NavSource* NavMeshData::FindSource(uint64_t id) const {
    auto find = [id](const std::vector<NavSource>& list) -> const NavSource* {
        for (const NavSource& s : list)
            if (s.id == id) return &s;
        return nullptr;
    };
    // Searched from newest to oldest: the waiting request, the running job, then the mesh in
    // effect.
    if (queued_)
        if (const NavSource* s = find(queued_->sources)) return s;
    if (job_)
        if (const NavSource* s = find(job_->sources)) return s;
    return find(sources_);
}

int NavMeshData::TileCount() const {
    if (!mesh_) return 0;
    int count = 0;
    // Detour's public getTile is the const overload; the non-const one is private, so the call
    // needs a pointer to const.
    const dtNavMesh* mesh = mesh_;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header && tile->header->polyCount > 0) ++count;
    }
    return count;
}

int NavMeshData::TileBuildCount(int x, int z) const {
    // tileBuilds_ is empty until the first mesh exists, whatever grid the default settings
    // describe. Rows run along x: with 10 tiles in x, tile (1, 2) is at index 21.
    if (x < 0 || z < 0 || x >= settings_.TilesX() || z >= settings_.TilesZ() || tileBuilds_.empty()) return 0;
    return tileBuilds_[static_cast<size_t>(z) * settings_.TilesX() + x];
}

}  // namespace engine
