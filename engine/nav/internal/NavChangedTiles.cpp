/*
 * Compares two source lists and returns the tiles whose build could differ between them. Sources
 * are paired by id, each pair is reduced to nothing, one region or both whole bounds, and the
 * resulting boxes are marked in a grid with one flag per tile. The grid merges overlapping boxes,
 * so a tile is returned once however many changes touch it.
 */
#include "engine/nav/internal/NavChangedTiles.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace engine {
namespace {

enum class Change { None, Region, Whole };

// Compares two versions of one source. Region: only the triangles around moved vertices
// changed, inside `region`.
Change Compare(const NavSource& before, const NavSource& after, Bounds& region) {
    if (before.version == after.version) return Change::None;
    if (before.area != after.area || !before.geometry || !after.geometry) return Change::Whole;
    if (before.geometry == after.geometry) return Change::None;
    const NavSourceGeometry& a = *before.geometry;
    const NavSourceGeometry& b = *after.geometry;
    // Vertex i is the same corner in both versions only while the counts and index lists match;
    // otherwise a comparison by position in the list means nothing.
    if (a.vertices.size() != b.vertices.size() || a.indices != b.indices) return Change::Whole;
    std::vector<char> moved(a.vertices.size(), 0);
    bool any = false;
    for (size_t i = 0; i < a.vertices.size(); ++i)
        if (a.vertices[i] != b.vertices[i]) moved[i] = any = true;
    if (!any) return Change::None;
    std::optional<Bounds> box;
    auto add = [&box](const glm::vec3& p) {
        if (box)
            box->Encapsulate(p);
        else
            box = Bounds{p, glm::vec3(0.0f)};
    };
    for (size_t t = 0; t + 2 < a.indices.size(); t += 3) {
        const int* tri = &a.indices[t];
        // One moved corner tilts the whole triangle, so all three corners go into the box, at
        // their old and new places. If (0,0,0) of a triangle with (1,0,0) and (0,0,1) rises to y =
        // 2, the box runs from (0,0,0) to (1,2,1).
        if (!moved[tri[0]] && !moved[tri[1]] && !moved[tri[2]]) continue;
        for (int k = 0; k < 3; ++k) {
            add(a.vertices[tri[k]]);
            add(b.vertices[tri[k]]);
        }
    }
    if (!box) return Change::None;  // moved vertices that no triangle uses
    region = *box;
    return Change::Region;
}

}  // namespace

std::vector<glm::ivec2> ChangedTiles(const NavBuildSettings& s, const std::vector<NavSource>& before,
                                     const std::vector<NavSource>& after) {
    const int tilesX = s.TilesX(), tilesZ = s.TilesZ();
    std::vector<char> dirty(static_cast<size_t>(tilesX) * tilesZ, 0);
    const glm::vec3 lo = s.bounds.min(), hi = s.bounds.max();
    const float w = s.TileWorldSize(), border = s.BorderCells() * s.cellSize;
    // Tile index of a coordinate, kept just outside 0..count-1 so that far-off boxes mark
    // nothing (and cannot overflow).
    auto index = [](double t, int count) { return static_cast<int>(std::clamp(t, -2.0, count + 1.0)); };
    // Marks every tile whose influence the box touches.
    auto mark = [&](const Bounds& b) {
        glm::vec3 mn = b.min(), mx = b.max();
        // Tiles divide the bounds only in x and z, so height is tested once for all of them.
        if (mx.y < lo.y || mn.y > hi.y) return;
        // Tile i reaches from i * w - border to (i + 1) * w + border, counted from lo. With w = 10
        // and border = 1, a box from 10.5 to 12 gives ceil(0.95) - 1 = 0 and floor(1.3) = 1, so
        // both tiles 0 and 1 are marked.
        int x0 = std::max(0, index(std::ceil((mn.x - lo.x - border) / w), tilesX) - 1);
        int x1 = std::min(tilesX - 1, index(std::floor((mx.x - lo.x + border) / w), tilesX));
        int z0 = std::max(0, index(std::ceil((mn.z - lo.z - border) / w), tilesZ) - 1);
        int z1 = std::min(tilesZ - 1, index(std::floor((mx.z - lo.z + border) / w), tilesZ));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) dirty[static_cast<size_t>(z) * tilesX + x] = 1;
    };
    std::unordered_map<uint64_t, const NavSource*> old;
    for (const NavSource& src : before) old.emplace(src.id, &src);
    for (const NavSource& src : after) {
        auto it = old.find(src.id);
        if (it == old.end()) {
            mark(src.bounds);
            continue;
        }
        Bounds region;
        switch (Compare(*it->second, src, region)) {
            case Change::None:
                break;
            case Change::Region:
                mark(region);
                break;
            case Change::Whole:
                mark(it->second->bounds);
                mark(src.bounds);
                break;
        }
        old.erase(it);
    }
    // Matched sources were erased above, so those left here have been removed from the world.
    for (const auto& [id, src] : old) mark(src->bounds);
    std::vector<glm::ivec2> tiles;
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x)
            if (dirty[static_cast<size_t>(z) * tilesX + x]) tiles.emplace_back(x, z);
    return tiles;
}

}  // namespace engine
