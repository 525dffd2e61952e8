#include "game/ground/PaintableTiled.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshPlaneBuilder.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "game/core/PaintableDef.h"
#include "game/ground/MeshDataColor.h"
#include "game/ground/Paintable.h"
#include "toolkit/foundation/PoolsManager.h"

ENGINE_REGISTER_TYPE(PaintableTiled);

namespace {
constexpr int kMaxGridSize = 1024;  // quads along a tile's side; beyond it a tile would not fit in memory
// Room for a tile mesh's name ("mesh_for_position_X-Y"), so that renaming a reused one
// needs no new memory.
constexpr size_t kMeshNameRoom = 40;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Makes `copy` the base mesh's vertices, triangles, uv, normals, colours, bounds and grid
// description, marked dynamic, with an empty uv2 channel. Assigning into a mesh of the same
// size keeps its buffers.
void CopyMesh(const engine::Mesh& mesh, engine::Mesh& copy) {
    copy.vertices = mesh.vertices;
    copy.triangles = mesh.triangles;
    copy.uv = mesh.uv;
    copy.normals = mesh.normals;
    copy.colors32 = mesh.colors32;
    copy.uv2.clear();
    copy.uv2.reserve(mesh.vertices.size());  // painting fills it; room now, while the tile is made
    copy.bounds = mesh.bounds;
    copy.grid = mesh.grid;
    copy.dynamic = true;
    copy.MarkChanged(engine::kMeshAll);
}

// Holders of a tile's own mesh while the tile is idle: its mesh filter, its collider and the
// tile itself. A mesh anyone else still holds is not rewritten.
constexpr long kTileMeshHolders = 3;

// The mesh a tile taken from the pool had in its last use, when it can take the base mesh's
// data in place: held by the tile alone, of the base mesh's size, under the same collider.
// Rewriting it keeps its buffers and lets the collider refresh its heights instead of
// building a new shape; a fresh tile, or one that does not qualify, gets a new mesh.
std::shared_ptr<engine::Mesh> ReusableMesh(const Paintable& tile, const engine::MeshFilter* filter,
                                           const engine::Mesh& base) {
    if (!filter || !filter->mesh || filter->mesh != tile.TileMesh()) return nullptr;
    const std::shared_ptr<engine::Mesh>& mesh = filter->mesh;
    if (mesh.use_count() != kTileMeshHolders || !tile.collider || tile.collider->mesh() != mesh)
        return nullptr;
    if (mesh->vertices.size() != base.vertices.size() || mesh->triangles.size() != base.triangles.size())
        return nullptr;
    return mesh;
}
}  // namespace

const PaintableDef& PaintableTiled::Def() {
    if (!def_) def_ = &GetPaintableDef(*this);
    return *def_;
}

int PaintableTiled::GridSize() const {
    const float n = tileSize * resolution;
    if (!(n >= 1.0f)) return 0;
    return n > kMaxGridSize ? kMaxGridSize + 1 : static_cast<int>(n);
}

Paintable* PaintableTiled::FindTile(const glm::ivec2& coords) const {
    if (!tiles) return nullptr;
    auto it = tiles->find(coords);
    return it == tiles->end() ? nullptr : it->second.Get();
}

void PaintableTiled::Setup() {
    if (tiles) {
        for (auto& [coords, tile] : *tiles)
            if (tile) tile->ResetToBG();
        return;
    }
    baseMesh.reset();
    tiles = std::make_unique<TileMap>();
    const int n = GridSize();
    if (n < 1 || n > kMaxGridSize) {
        engine::Log::Error("PaintableTiled '" + gameObject()->name + "': tileSize " +
                           std::to_string(tileSize) + " and resolution " + std::to_string(resolution) +
                           " give no usable grid (1 to " + std::to_string(kMaxGridSize) +
                           " quads a side); no tile can be made");
        return;
    }
    baseMesh = engine::MeshPlaneBuilder::CreatePlane(n, n, tileSize, tileSize);
    baseMesh->name = "base_mesh_resolution_" + std::to_string(n) + "-" + std::to_string(n);
    const float maxHeight = Def().maxHeight;
    baseMesh->bounds = {glm::vec3(tileSize / 2, maxHeight / 2, tileSize / 2),
                        glm::vec3(tileSize / 2, maxHeight / 2, tileSize / 2)};
}

std::array<PaintableTiled::CoordinateFloorToCheck, 9> PaintableTiled::GetCoordsToCheck(
    const glm::vec3& position, float s, float R) {
    std::array<CoordinateFloorToCheck, 9> c{};
    // |f| is the distance from the point to the edge of its tile that lies towards 0. A point
    // exactly on a negative multiple of s sits on its tile's far edge: that distance is s
    // there (the remainder alone would say 0 and pick the tile on the other side).
    auto nearEdge = [s](float v) {
        const float f = std::fabs(std::fmod(v, s));
        return (v < 0.0f && f == 0.0f) ? s : f;
    };
    const float fx = nearEdge(position.x);
    const float fz = nearEdge(position.z);
    const int ix = static_cast<int>(std::floor(position.x / s));
    const int iz = static_cast<int>(std::floor(position.z / s));
    c[0].Set(ix, iz);
    const float r = R + 0.2f;
    const int sx = position.x < 0 ? -1 : 1;
    const int sz = position.z < 0 ? -1 : 1;
    int k = 1;
    bool nearX = false, farX = false, nearZ = false, farZ = false;
    if (fx <= r) {
        c[k++].Set(ix - sx, iz);
        nearX = true;
    } else if (fx >= s - r) {
        c[k++].Set(ix + sx, iz);
        farX = true;
    }
    if (fz <= r) {
        c[k++].Set(ix, iz - sz);
        nearZ = true;
    } else if (fz >= s - r) {
        c[k++].Set(ix, iz + sz);
        farZ = true;
    }
    if (nearX) {
        if (farZ) c[k++].Set(ix - sx, iz + sz);
        if (nearZ) c[k++].Set(ix - sx, iz - sz);
    }
    if (farX) {
        if (farZ) c[k++].Set(ix + sx, iz + sz);
        if (nearZ) c[k++].Set(ix + sx, iz - sz);
    }
    return c;
}

void PaintableTiled::ApplyPaint(const glm::vec3& position, float radius, const engine::Color& color) {
    if (!tiles) {
        ENGINE_FAIL("PaintableTiled '" + gameObject()->name +
                    "': ApplyPaint before Setup; the dab is ignored");
        return;
    }
    if (!Finite(position) || !std::isfinite(radius) || !std::isfinite(color.r) || !std::isfinite(color.g) ||
        !std::isfinite(color.b) || !std::isfinite(color.a) || !(std::fabs(position.x / tileSize) < 1e9f) ||
        !(std::fabs(position.z / tileSize) < 1e9f)) {
        engine::Log::Warning(
            "PaintableTiled '" + gameObject()->name +
            "': a dab with a non-finite or out-of-range position, radius or colour is ignored");
        return;
    }
    glm::vec3 p = position;
    p.y = transform()->position().y;
    const auto candidates = GetCoordsToCheck(p, tileSize, Def().bridgeWidthSmooth + radius);
    for (const CoordinateFloorToCheck& c : candidates) {
        if (!c.toCheck) continue;
        Paintable* tile = FindTile({c.x, c.y});
        if (!tile) tile = CreateNewTile(c.x, c.y);
        if (tile) tile->ApplyPaint(p, radius, color);
    }
}

Paintable* PaintableTiled::CreateNewTile(int x, int y) {
    Paintable* tile = TakeTile(x, y);
    if (!tile) return nullptr;
    if (spareEntries_.empty()) {
        (*tiles)[{x, y}] = tile;
        return tile;
    }
    TileMap::node_type entry = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    entry.key() = {x, y};
    entry.mapped() = tile;
    tiles->insert(std::move(entry));
    return tile;
}

void PaintableTiled::KeepTilesReady() {
    if (readyTiles <= 0 || !tilePrefab || !baseMesh || !GetEngine().isPlaying) return;
    const Tessel::Pooling::PoolsManager* pools = Tessel::Pooling::PoolsManager::Instance();
    if (!pools || !tilePrefab->GetComponent<Tessel::Pooling::PooledObject>()) return;
    const auto* pool = pools->FindPool(tilePrefab->gameObject()->InstanceId());
    // Only for the first ground to take tiles from the pool (the first section played):
    // later sections get the tiles their predecessors gave back, and making tiles in the
    // frame a section appears would lengthen that frame.
    if (pool && (!tiles || pool->totalObjectsCount > static_cast<int>(tiles->size()))) return;
    const int missing = readyTiles - (pool ? static_cast<int>(pool->freeObjects.size()) : 0);
    std::vector<Paintable*> made;
    for (int i = 0; i < missing; ++i)
        if (Paintable* tile = TakeTile(0, 0)) made.push_back(tile);
    for (Paintable* tile : made) Tessel::Pooling::PoolsManager::ReleaseObject(tile->gameObject());
    // Map entries for the tiles to come, made as entries of a scratch map and taken out of it.
    if (!tiles) return;
    tiles->reserve(tiles->size() + static_cast<size_t>(readyTiles));
    TileMap scratch;
    for (int i = static_cast<int>(spareEntries_.size()); i < readyTiles; ++i)
        scratch.emplace(glm::ivec2(i, 0), nullptr);
    while (!scratch.empty()) spareEntries_.push_back(scratch.extract(scratch.begin()));
}

Paintable* PaintableTiled::TakeTile(int x, int y) {
    if (!tilePrefab || !baseMesh) {
        engine::Log::Error("PaintableTiled '" + gameObject()->name + "': cannot make tile (" +
                           std::to_string(x) + ", " + std::to_string(y) +
                           "): " + (tilePrefab ? "no base mesh" : "no tilePrefab"));
        return nullptr;
    }
    const glm::vec3 position(tileSize * x, transform()->position().y, tileSize * y);
    // Taken out inactive: a tile from the pool gets its mesh rewritten before its collider
    // rejoins the physics world, which then builds the shape once, from the new data.
    Paintable* tile = Tessel::Pooling::PoolsManager::InstantiatePrefab(tilePrefab.Get(), nullptr, position,
                                                                       glm::quat(1, 0, 0, 0), false);
    if (!tile) return nullptr;
    tile->transform()->SetParent(transform(), true);

    engine::MeshFilter* filter = tile->mesh ? tile->mesh.Get() : tile->GetComponent<engine::MeshFilter>();
    std::shared_ptr<engine::Mesh> copy = ReusableMesh(*tile, filter, *baseMesh);
    if (!copy) {
        copy = std::make_shared<engine::Mesh>();
        copy->name.reserve(kMeshNameRoom);
    }
    CopyMesh(*baseMesh, *copy);
    char name[kMeshNameRoom];
    const int length = std::snprintf(name, sizeof name, "mesh_for_position_%d-%d", x, y);
    copy->name.assign(name, static_cast<size_t>(std::clamp(length, 0, int(sizeof name) - 1)));
    if (filter) filter->mesh = copy;
    tile->gameObject()->SetActive(true);
    if (tile->collider) tile->collider->SetMesh(copy);
    tile->Setup();
    return tile;
}

void PaintableTiled::ClearCompletely() {
    std::vector<engine::GameObject*> children;
    for (engine::Transform* child : transform()->children()) children.push_back(child->gameObject());
    engine::Engine& engine = GetEngine();
    // Tiles come from the pools and go back to them; destroying one would leave its pool
    // holding a dead entry.
    for (engine::GameObject* child : children) {
        if (engine.isPlaying)
            Tessel::Pooling::PoolsManager::ReleaseObject(child);
        else
            engine.DestroyImmediate(child);
    }
    tiles.reset();
    Setup();
}

void PaintableTiled::RiseFromWater(float duration) {
    if (!tiles) return;
    for (auto& [coords, tile] : *tiles)
        if (tile) tile->RiseFromWater(duration);
}

bool PaintableTiled::UpdateHeights(const glm::ivec2& coords, const MeshDataColor& meshData,
                                   std::string* why) {
    if (!tiles) {
        ENGINE_FAIL("PaintableTiled '" + gameObject()->name + "': UpdateHeights before Setup; ignored");
        return false;
    }
    Paintable* tile = FindTile(coords);
    if (!tile) tile = CreateNewTile(coords.x, coords.y);
    if (!tile) return false;
    const bool loaded = tile->UpdateHeights(meshData, why);
    if (tile->TileMesh() && baseMesh) tile->TileMesh()->bounds = baseMesh->bounds;
    return loaded;
}

void PaintableTiled::ApplyPendingChanges() {
    if (!tiles) return;
    for (auto& [coords, tile] : *tiles)
        if (tile) tile->ApplyPendingChanges();
}

void PaintableTiled::OnDestroy() {
    tiles.reset();
    baseMesh.reset();
}
