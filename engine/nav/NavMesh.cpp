/*
 * Keeps a list of meshes it doesn't own, swaps in their finished updates at frame start and runs
 * queries over them in list order. Each listed mesh points back through registry_; Add, Remove and
 * the destructor keep list and pointer in step, so a mesh is in at most one registry.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavQuery.h"

namespace engine {

NavMesh::NavMesh(Engine& engine) : Subsystem(engine) {}

NavMesh::~NavMesh() {
    // Meshes may outlive this object; a pointer left behind would dangle when they later use it.
    for (NavMeshData* data : meshes_) data->registry_ = nullptr;
}

void NavMesh::Add(NavMeshData& data) {
    if (data.registry_ == this) return;
    if (data.registry_) data.registry_->Remove(data);
    data.registry_ = this;
    meshes_.push_back(&data);
}

void NavMesh::Remove(NavMeshData& data) {
    if (data.registry_ != this) return;
    data.registry_ = nullptr;
    std::erase(meshes_, &data);
}

void NavMesh::OnFrameBegin() {
    waitedMs_ = 0;
    for (NavMeshData* data : meshes_) {
        if (swapAfterFrames <= 0) {
            data->ApplyFinishedUpdate();
            continue;
        }
        // With swapAfterFrames 2 and fullBuildSwapAfterFrames 10, an update started in frame 100
        // is due at 102, a full build at 110.
        const int after =
            data->IsFullUpdate() ? std::max(swapAfterFrames, fullBuildSwapAfterFrames) : swapAfterFrames;
        if (!data->IsUpdating() || CurrentFrame() - data->UpdateStartFrame() < after) continue;
        // Has to be read before FinishUpdate, after which a late worker can no longer be told from
        // a punctual one.
        const bool late = !data->IsUpdateReady();
        if (data->FinishUpdate() && late) {
            waitedMs_ += data->LastUpdate().waitMs;
            lateSwapsMs_ += data->LastUpdate().waitMs;
            ++lateSwaps_;
        }
    }
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, uint32_t areaMask, NavPath& path) {
    path.Clear();
    if (!CheckQueryPoint(from, "CalculatePath") || !CheckQueryPoint(to, "CalculatePath")) return false;
    for (NavMeshData* data : meshes_) {
        NavQuery& query = data->Query();
        // The start only has to pick a mesh when there are several; a lone mesh gets the query
        // directly.
        if (meshes_.size() > 1 && !query.IsOnMesh(from, areaMask)) continue;
        if (query.CalculatePath(from, to, areaMask, path)) return true;
    }
    return false;
}

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit, uint32_t areaMask) {
    hit = NavMeshHit{};
    if (!CheckQueryPoint(point, "SamplePosition")) return false;
    NavMeshHit candidate;
    // The comparison is strict, so at equal distances the mesh added first wins.
    for (NavMeshData* data : meshes_)
        if (data->Query().SamplePosition(point, maxDistance, candidate, areaMask) &&
            candidate.distance < hit.distance)
            hit = candidate;
    return hit.hit;
}

}  // namespace engine
