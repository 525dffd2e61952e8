/*
 * Builds the Detour data of one navigation mesh tile from world triangles. The constructor turns
 * the settings into Recast's cell units once; each build then gathers the triangles that reach the
 * tile and its border, voxelizes them, filters and erodes the walkable surface, and traces it into
 * polygons that Detour packs into one block of memory. Settings, triangle buffers and the logging
 * context are shared by all builds of an instance, so it can run only one at a time. Messages go
 * to the caller's list, and the finished block is owned by a NavTileData until released.
 */
#include "engine/nav/internal/NavTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <utility>

namespace engine {

// Emptying the source leaves one owner, so the block is freed once.
NavTileData::NavTileData(NavTileData&& o) noexcept
    : data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0)) {}

NavTileData& NavTileData::operator=(NavTileData&& o) noexcept {
    // Without this test a self-move would free the block and then keep the pointer to it.
    if (this != &o) {
        if (data_) dtFree(data_);
        data_ = std::exchange(o.data_, nullptr);
        size_ = std::exchange(o.size_, 0);
    }
    return *this;
}

NavTileData::~NavTileData() {
    if (data_) dtFree(data_);
}

// Hands the block to the caller, who must then free it with dtFree or pass it to an owner that
// does. The size is cleared as well, so read it before calling this.
unsigned char* NavTileData::Release() {
    size_ = 0;
    return std::exchange(data_, nullptr);
}

namespace {

// Keeps Recast's warnings and errors for the caller; progress lines are dropped.
class CollectingContext final : public rcContext {
public:
    CollectingContext() : rcContext(true) { enableTimer(false); }
    // Points at the caller's list only while Build() runs; when null, messages are dropped.
    std::vector<std::string>* messages = nullptr;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_PROGRESS && messages) messages->emplace_back(msg, static_cast<size_t>(len));
    }
};

// Each Recast type has its own free function, and the overloads let one deleter serve them all.
// Every early return in BuildData() thereby frees what was allocated so far.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Recast area ids: 0 is Recast's "not walkable", so our area a is stored as a + 1 while
// building and turned back into a on the finished polygons.
unsigned char RecastArea(int area) {
    return area == NavAreas::kNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
}

// Boxes that merely touch count as overlapping.
bool Overlaps(const glm::vec3& amin, const glm::vec3& amax, const glm::vec3& bmin, const glm::vec3& bmax) {
    return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y && amin.z <= bmax.z &&
           amax.z >= bmin.z;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Scratch state kept between builds, so the triangle buffers hold on to their capacity.
struct NavTileBuilder::Impl {
    NavBuildSettings settings;
    rcConfig cfg{};
    CollectingContext ctx;
    float walkableNormalY = 0.0f;
    std::vector<float> triangleVerts;  // three vertices per kept triangle
    std::vector<unsigned char> triangleAreas;

    // Copies the triangles of `sources` that reach into the box, with their areas.
    void GatherTriangles(const glm::vec3& bmin, const glm::vec3& bmax, const std::vector<NavSource>& sources);
    NavTileData BuildData(int x, int z, const glm::vec3& bmin, const glm::vec3& bmax);
    // Spans beyond the surface's bounds on the sides become unwalkable before erosion, so
    // the mesh keeps agentRadius from every side of the bounds alike.
    void ClearOutsideBounds(const glm::vec3& bmin, const glm::vec3& bmax, rcCompactHeightfield& chf);
};

NavTileBuilder::NavTileBuilder(const NavBuildSettings& s) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.settings = s;
    rcConfig& c = m.cfg;
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentSlope;
    // Sizes are rounded against the agent: height and radius up, climb down, so the voxel agent is
    // never smaller or nimbler than the real one. With cells 0.25 high, a height of 1.9 becomes 8
    // cells and a climb of 0.9 becomes 3. Recast needs a height of at least 3 cells.
    c.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight)));
    c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    c.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    c.maxSimplificationError = 1.3f;
    // From world area to a cell count: an area of 2 with cells of 0.25 gives 2 / 0.0625 = 32
    // cells.
    c.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.tileSize = s.tileSize;
    c.borderSize = s.BorderCells();
    // The border surrounds the tile on all sides, so a tile of 64 cells with a border of 5 is
    // built on a grid of 74 by 74.
    c.width = c.tileSize + 2 * c.borderSize;
    c.height = c.width;
    // Unlike the cell counts above, the two detail values are in world units.
    c.detailSampleDist = s.cellSize * 6.0f;
    c.detailSampleMaxError = s.cellHeight;
    m.walkableNormalY = std::cos(glm::radians(s.agentSlope));
}

NavTileBuilder::~NavTileBuilder() = default;

void NavTileBuilder::Impl::GatherTriangles(const glm::vec3& bmin, const glm::vec3& bmax,
                                           const std::vector<NavSource>& sources) {
    triangleVerts.clear();
    triangleAreas.clear();
    for (const NavSource& source : sources) {
        if (!source.geometry || !Overlaps(source.bounds.min(), source.bounds.max(), bmin, bmax)) continue;
        const auto& verts = source.geometry->vertices;
        const auto& idx = source.geometry->indices;
        const size_t nv = verts.size();
        unsigned char area = RecastArea(source.area);
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            int i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
            // NavSource has public fields, so a list need not have come through Make(); bad
            // indices are skipped here and non-finite corners below.
            if (i0 < 0 || i1 < 0 || i2 < 0 || size_t(i0) >= nv || size_t(i1) >= nv || size_t(i2) >= nv)
                continue;
            const glm::vec3 &a = verts[i0], &b = verts[i1], &c = verts[i2];
            glm::vec3 tmin = glm::min(a, glm::min(b, c)), tmax = glm::max(a, glm::max(b, c));
            if (!Overlaps(tmin, tmax, bmin, bmax) || !Finite(tmin) || !Finite(tmax)) continue;
            // Recast's slope test: the normal of (b - a) × (c - a) must point up steeply enough.
            glm::vec3 n = glm::cross(b - a, c - a);
            float len = glm::length(n);
            // At a slope limit of 45 degrees the threshold is about 0.707: a triangle tilted by 30
            // degrees (0.866) passes, one facing down is negative and fails. The length test comes
            // first so that a triangle without area is not divided by zero.
            bool walkable = len > 0.0f && n.y / len > walkableNormalY;
            // Steep triangles stay in the list as unwalkable, since they still form walls and
            // block the space they fill.
            triangleAreas.push_back(walkable ? area : RC_NULL_AREA);
            // Corners are written out per triangle because the rasterizer call used here takes no
            // index list.
            for (const glm::vec3* v : {&a, &b, &c})
                triangleVerts.insert(triangleVerts.end(), {v->x, v->y, v->z});
        }
    }
}

void NavTileBuilder::Impl::ClearOutsideBounds(const glm::vec3& bmin, const glm::vec3& bmax,
                                              rcCompactHeightfield& chf) {
    // Marking covers every cell a box edge falls in: pull the lower sides back half a cell
    // so that the first cell inside the bounds stays.
    glm::vec3 lo = settings.bounds.min() - glm::vec3(0.5f * chf.cs), hi = settings.bounds.max();
    // A side of the bounds that does not cross this tile gives an empty or inverted box, which is
    // skipped, so an inner tile is left untouched.
    auto clear = [&](glm::vec3 mn, glm::vec3 mx) {
        if (mn.x < mx.x && mn.z < mx.z) rcMarkBoxArea(&ctx, &mn.x, &mx.x, RC_NULL_AREA, chf);
    };
    clear({bmin.x, bmin.y, bmin.z}, {lo.x, bmax.y, bmax.z});
    clear({hi.x, bmin.y, bmin.z}, {bmax.x, bmax.y, bmax.z});
    clear({bmin.x, bmin.y, bmin.z}, {bmax.x, bmax.y, lo.z});
    clear({bmin.x, bmin.y, hi.z}, {bmax.x, bmax.y, bmax.z});
}

NavTileResult NavTileBuilder::Build(int x, int z, const std::vector<NavSource>& sources,
                                    std::vector<std::string>& errors) {
    NavTileResult result;
    result.x = x;
    result.z = z;
    Impl& m = *impl_;
    Bounds influence = m.settings.TileInfluence(x, z);
    glm::vec3 bmin = influence.min(), bmax = influence.max();
    m.GatherTriangles(bmin, bmax, sources);
    // No geometry is a normal outcome: the tile stays empty and no message is added.
    if (m.triangleAreas.empty()) return result;
    // The list may already hold messages of other tiles; only those added from here on get this
    // tile's prefix.
    size_t before = errors.size();
    m.ctx.messages = &errors;
    result.data = m.BuildData(x, z, bmin, bmax);
    // The context outlives this call and the caller's list may not.
    m.ctx.messages = nullptr;
    for (size_t i = before; i < errors.size(); ++i)
        errors[i] = "tile (" + std::to_string(x) + ", " + std::to_string(z) + "): " + errors[i];
    return result;
}

NavTileData NavTileBuilder::Impl::BuildData(int x, int z, const glm::vec3& bmin, const glm::vec3& bmax) {
    rcContext* c = &ctx;
    // Logs through the context, which puts the text into the caller's error list, and returns
    // empty data.
    auto fail = [&](const char* step) {
        ctx.log(RC_LOG_ERROR, "%s failed", step);
        return NavTileData();
    };

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(c, *solid, cfg.width, cfg.height, &bmin.x, &bmax.x, cfg.cs, cfg.ch))
        return fail("creating the heightfield");
    // Triangles below the lower face are cut there: submerged ground makes no spans.
    if (!rcRasterizeTriangles(c, triangleVerts.data(), triangleAreas.data(),
                              static_cast<int>(triangleAreas.size()), *solid, cfg.walkableClimb))
        return fail("rasterizing");
    // This filter turns low obstacles such as kerbs walkable again, so it runs before the two that
    // take away ledges and spans without headroom; run later, it could restore what they removed.
    rcFilterLowHangingWalkableObstacles(c, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(c, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(c, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(c, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compacting the heightfield");
    // The compact field holds all that later steps read, so the larger solid one is freed early.
    solid.reset();
    ClearOutsideBounds(bmin, bmax, *chf);
    // Erosion works inward from unwalkable cells, so it has to follow the clearing above.
    if (!rcErodeWalkableArea(c, cfg.walkableRadius, *chf)) return fail("eroding by the agent radius");
    // Layer partitioning: about a tenth faster than watershed on painted ground tiles (the
    // update benchmark), and without monotone partitioning's long sliver polygons.
    if (!rcBuildLayerRegions(c, *chf, cfg.borderSize, cfg.minRegionArea)) return fail("building regions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(c, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("building contours");
    // A tile with nothing to walk on is empty rather than failed. The same holds for zero polygons
    // below, which dtCreateNavMeshData would refuse.
    if (contours->nconts == 0) return {};
    RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(c, *contours, cfg.maxVertsPerPoly, *poly)) return fail("building polygons");
    if (poly->npolys == 0) return {};
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(c, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return fail("building the detail mesh");
    // The detail mesh was the last step to sample heights from the compact field.
    chf.reset();
    contours.reset();

    // Undoes the shift made by RecastArea(): a stored 6 becomes area 5 again. The flags get the
    // area's mask bit, which NavQuery's filter tests; a polygon with no flag set would pass no
    // query.
    for (int i = 0; i < poly->npolys; ++i) {
        int area = poly->areas[i] == RC_NULL_AREA ? NavAreas::kNotWalkable : poly->areas[i] - 1;
        poly->areas[i] = static_cast<unsigned char>(area);
        poly->flags[i] = static_cast<unsigned short>(NavAreas::ToMask(area));
    }

    // The parameters only point into `poly` and `detail`, so both must live until
    // dtCreateNavMeshData has copied them.
    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes the agent's sizes in world units, not in the cells used for Recast.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    params.tileX = x;
    // Detour's tile grid calls its second axis y; it is z here.
    params.tileY = z;
    params.tileLayer = 0;
    // Recast has already taken the border off these bounds, so neighbouring tiles meet edge to
    // edge.
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets nearest-polygon searches skip most of a tile's polygons.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("creating the Detour tile data");
    // Detour allocated the block with dtAlloc, which matches the dtFree in NavTileData.
    return NavTileData(data, size);
}

}  // namespace engine
