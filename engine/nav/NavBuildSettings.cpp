#include "engine/nav/NavBuildSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Detour keeps tile and polygon numbers in 22 bits of a 32-bit reference (the rest is a
// salt); 12 bits for tiles leaves 10 for the polygons of each tile.
constexpr int kMaxTiles = 1 << 12;
// Recast stores span heights in 13 bits.
constexpr float kMaxHeightCells = 8000.0f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool NavBuildSettings::operator==(const NavBuildSettings& o) const {
    return agentRadius == o.agentRadius && agentHeight == o.agentHeight && agentSlope == o.agentSlope &&
           agentClimb == o.agentClimb && cellSize == o.cellSize && cellHeight == o.cellHeight &&
           tileSize == o.tileSize && minRegionArea == o.minRegionArea && bounds.center == o.bounds.center &&
           bounds.extents == o.bounds.extents;
}

bool NavBuildSettings::Validate(std::string& error) const {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    if (!positive(cellSize) || !positive(cellHeight)) {
        error = "cell size and cell height must be above 0";
    } else if (tileSize < 8 || tileSize > 1024) {
        error = "tile size must be 8..1024 cells, is " + std::to_string(tileSize);
    } else if (!nonNegative(agentRadius) || !positive(agentHeight) || !nonNegative(agentClimb)) {
        error = "agent radius and climb must be at least 0 and agent height above 0";
    } else if (!std::isfinite(agentSlope) || agentSlope < 0.0f || agentSlope >= 90.0f) {
        error = "agent slope must be 0..90 degrees";
    } else if (!nonNegative(minRegionArea)) {
        error = "minimum region area must be at least 0";
    } else if (!Finite(bounds.center) || !Finite(bounds.extents) || bounds.extents.x <= 0.0f ||
               bounds.extents.y <= 0.0f || bounds.extents.z <= 0.0f) {
        error = "bounds must have a size above 0 on every axis";
    } else if (bounds.size().y / cellHeight > kMaxHeightCells) {
        error = "bounds are too tall for the cell height";
    } else if (static_cast<long long>(TilesX()) * TilesZ() > kMaxTiles) {
        error = "bounds need " + std::to_string(static_cast<long long>(TilesX()) * TilesZ()) +
                " tiles, at most " + std::to_string(kMaxTiles) + " are possible";
    } else {
        return true;
    }
    return false;
}

namespace {
// Tiles along one side; clamped so that absurd bounds give a large count, not an overflow.
int TilesAlong(double length, double tile) {
    double n = std::ceil(length / tile);
    return n >= 1.0 ? static_cast<int>(std::min(n, 1e6)) : 1;
}
}  // namespace

int NavBuildSettings::TilesX() const { return TilesAlong(bounds.size().x, TileWorldSize()); }
int NavBuildSettings::TilesZ() const { return TilesAlong(bounds.size().z, TileWorldSize()); }

int NavBuildSettings::BorderCells() const {
    // Erosion reaches agentRadius into the tile; a few more cells keep contours stable.
    return static_cast<int>(std::ceil(agentRadius / cellSize)) + 3;
}

Bounds NavBuildSettings::TileBounds(int x, int z) const {
    glm::vec3 lo = bounds.min(), hi = bounds.max();
    float w = TileWorldSize();
    glm::vec3 mn(lo.x + x * w, lo.y, lo.z + z * w);
    glm::vec3 mx(mn.x + w, hi.y, mn.z + w);
    return Bounds::FromMinMax(mn, mx);
}

Bounds NavBuildSettings::TileInfluence(int x, int z) const {
    Bounds b = TileBounds(x, z);
    float border = BorderCells() * cellSize;
    b.extents.x += border;
    b.extents.z += border;
    return b;
}

}  // namespace engine
