#include "engine/nav/NavQuery.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavAreas.h"

namespace engine {
namespace {
constexpr int kMaxNodes = 2048;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;

glm::vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }
}  // namespace

bool CheckQueryPoint(const glm::vec3& point, const char* operation) {
    if (std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z)) return true;
    Log::Warning(std::string("Navigation ") + operation + ": the position is not finite (NaN or infinite)");
    return false;
}

struct NavQuery::Impl {
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    const dtNavMesh* mesh = nullptr;
    NavBuildSettings settings;
    glm::vec3 snap{0.0f};    // half extents of the snap box
    glm::vec3 arrive{0.0f};  // how far the route's end may lie from the target of a complete path
    dtQueryFilter filter;
    std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);
    std::vector<float> corners = std::vector<float>(kMaxCorners * 3);

    ~Impl() { dtFreeNavMeshQuery(query); }

    void UseMask(uint32_t areaMask) {
        // Polygon flags are the polygons' area bits; Detour keeps 16 of them.
        filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffffu));
        filter.setExcludeFlags(0);
    }
    dtPolyRef Nearest(const glm::vec3& p, const glm::vec3& halfExtents, float* nearest) {
        dtPolyRef ref = 0;
        if (dtStatusFailed(query->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, nearest))) return 0;
        return ref;
    }
    // The target's polygon: within the snap box, else the nearest one anywhere (a search box
    // growing until it holds the whole mesh), so that a target off the mesh still has an
    // end to head for.
    dtPolyRef TargetPoly(const glm::vec3& to, float* endPos) {
        glm::vec3 ext = snap;
        glm::vec3 reach = glm::abs(to - settings.bounds.center) + settings.bounds.extents;
        for (;;) {
            if (dtPolyRef ref = Nearest(to, ext, endPos)) return ref;
            if (ext.x >= reach.x && ext.y >= reach.y && ext.z >= reach.z) return 0;
            ext = glm::min(ext * 4.0f, glm::max(reach, snap));
        }
    }
    bool Arrives(const glm::vec3& end, const glm::vec3& target) const {
        glm::vec3 d = glm::abs(end - target);
        return std::hypot(d.x, d.z) <= arrive.x && d.y <= arrive.y;
    }
};

NavQuery::NavQuery() : impl_(std::make_unique<Impl>()) {}
NavQuery::~NavQuery() = default;

void NavQuery::Reset(const dtNavMesh* mesh, const NavBuildSettings& settings) {
    Impl& m = *impl_;
    m.settings = settings;
    float side = std::max(2.0f * settings.agentRadius, 2.0f * settings.cellSize);
    m.snap = glm::vec3(side, settings.agentHeight, side);
    // The mesh stops agentRadius short of every edge and approximates the ground to about
    // a cell: a target standing on the walkable ground itself is within this of the mesh.
    m.arrive =
        glm::vec3(settings.agentRadius + settings.cellSize, settings.agentClimb + settings.cellHeight, 0.0f);
    m.mesh = nullptr;
    if (mesh && dtStatusSucceed(m.query->init(mesh, kMaxNodes))) m.mesh = mesh;
}

bool NavQuery::HasMesh() const { return impl_->mesh != nullptr; }

bool NavQuery::CalculatePath(const glm::vec3& from, const glm::vec3& to, uint32_t areaMask, NavPath& path) {
    path.Clear();
    if (!CheckQueryPoint(from, "CalculatePath") || !CheckQueryPoint(to, "CalculatePath")) return false;
    Impl& m = *impl_;
    if (!m.mesh) return false;
    m.UseMask(areaMask);
    float startPos[3];
    dtPolyRef startRef = m.Nearest(from, m.snap, startPos);
    if (!startRef) return false;
    float endPos[3];
    dtPolyRef endRef = m.TargetPoly(to, endPos);
    if (!endRef) return false;

    int polyCount = 0;
    dtStatus status = m.query->findPath(startRef, endRef, startPos, endPos, &m.filter, m.polys.data(),
                                        &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return false;
    dtPolyRef last = m.polys[polyCount - 1];
    bool reachedPoly = last == endRef;
    // Detour's partial route ends at the polygon nearest the target; end it at the point
    // of that polygon nearest the target.
    float routeEnd[3] = {endPos[0], endPos[1], endPos[2]};
    if (!reachedPoly && dtStatusFailed(m.query->closestPointOnPoly(last, &to.x, routeEnd, nullptr)))
        return false;

    int cornerCount = 0;
    status = m.query->findStraightPath(startPos, routeEnd, m.polys.data(), polyCount, m.corners.data(),
                                       nullptr, nullptr, &cornerCount, kMaxCorners);
    if (dtStatusFailed(status) || cornerCount == 0) return false;
    // At least twofold when it must grow: a query kept for re-planning soon stops allocating.
    if (path.corners.capacity() < size_t(cornerCount))
        path.corners.reserve(std::max({size_t(cornerCount), 2 * path.corners.capacity(), size_t(32)}));
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(ToVec(&m.corners[i * 3]));
    bool complete = reachedPoly && m.Arrives(path.corners.back(), to);
    path.status = complete ? NavPathStatus::Complete : NavPathStatus::Partial;
    return true;
}

bool NavQuery::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit, uint32_t areaMask) {
    hit = NavMeshHit{};
    if (!CheckQueryPoint(point, "SamplePosition")) return false;
    if (!(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) {
        Log::Warning("Navigation SamplePosition: the distance must be finite and at least 0, is " +
                     std::to_string(maxDistance));
        return false;
    }
    Impl& m = *impl_;
    if (!m.mesh) return false;
    m.UseMask(areaMask);
    float nearest[3];
    dtPolyRef ref = m.Nearest(point, glm::vec3(maxDistance), nearest);
    if (!ref) return false;
    glm::vec3 position = ToVec(nearest);
    float distance = glm::length(position - point);
    if (distance > maxDistance) return false;
    unsigned char area = 0;
    m.mesh->getPolyArea(ref, &area);
    hit.hit = true;
    hit.position = position;
    hit.distance = distance;
    hit.area = area;
    hit.mask = NavAreas::ToMask(area);
    return true;
}

bool NavQuery::IsOnMesh(const glm::vec3& point, uint32_t areaMask) {
    Impl& m = *impl_;
    if (!m.mesh || !CheckQueryPoint(point, "IsOnMesh")) return false;
    m.UseMask(areaMask);
    float nearest[3];
    return m.Nearest(point, m.snap, nearest) != 0;
}

}  // namespace engine
