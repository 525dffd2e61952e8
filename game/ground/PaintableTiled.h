#pragma once
// PaintableTiled: the unbounded paintable ground of a section, square tiles on an integer
// grid created where paint first reaches. Tile (i, j) is a child placed at world
// (i × tileSize, ground height, j × tileSize) and covers world x in [i, i + 1) × tileSize and
// world z in [j, j + 1) × tileSize; the ground height is this object's world y. Painters talk
// to this component only. Tiles come from the object pools and each owns a copy of baseMesh.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/ground/BasePaintable.h"
#include "game/ground/Paintable.h"

namespace engine {
class Mesh;
}
class PaintableDef;
struct MeshDataColor;

struct TileCoordHash {
    size_t operator()(const glm::ivec2& c) const {
        return static_cast<size_t>(static_cast<uint32_t>(c.x)) * 0x9E3779B97F4A7C15ull ^
               static_cast<uint32_t>(c.y);
    }
};

class PaintableTiled final : public BasePaintable {
public:
    // A candidate tile of a dab.
    class CoordinateFloorToCheck {
    public:
        int x = 0;
        int y = 0;
        bool toCheck = false;
        void Set(int cx, int cy) {
            x = cx;
            y = cy;
            toCheck = true;
        }
    };
    using TileMap = std::unordered_map<glm::ivec2, engine::Ref<Paintable>, TileCoordHash>;

    float tileSize = 10;   // world units
    float resolution = 5;  // grid quads per world unit
    engine::Ref<Paintable> tilePrefab;
    // Free tiles, each with its mesh made, that KeepTilesReady leaves in the tile pool, so
    // that the first strokes over new water reuse a tile instead of building one.
    int readyTiles = 0;
    // Every tile by coordinate; absent until Setup. The tile cleaner edits it too.
    std::unique_ptr<TileMap> tiles;
    std::shared_ptr<engine::Mesh> baseMesh;

    template <class R>
    static void Reflect(R& r) {
        BasePaintable::Reflect(r);
        r.Field("tileSize", &PaintableTiled::tileSize);
        r.Field("resolution", &PaintableTiled::resolution);
        r.Field("tilePrefab", &PaintableTiled::tilePrefab);
        r.Field("readyTiles", &PaintableTiled::readyTiles);
    }

    // Prepares the ground (base mesh, empty tile map), or, when prepared, returns every
    // tile to the background and keeps them.
    void Setup();
    void ApplyPaint(const glm::vec3& position, float radius, const engine::Color& color) override;
    void ResetToBG() override { Setup(); }
    // Destroys every child (tiles and anything else under this object) and rebuilds the
    // ground empty with a fresh base mesh.
    void ClearCompletely() override;
    // Every tile's land is drawn rising out of the water over `duration` seconds.
    void RiseFromWater(float duration);
    // The snapshot paint of the tile at `coords`, created if missing; false as
    // Paintable::UpdateHeights (with the reason in `why` when given).
    bool UpdateHeights(const glm::ivec2& coords, const MeshDataColor& meshData, std::string* why = nullptr);

    // Quads along a tile's side: (int)(tileSize × resolution).
    int GridSize() const;
    // The tile at `coords`, or nullptr.
    Paintable* FindTile(const glm::ivec2& coords) const;
    // Sends every tile's pending changes to its mesh and collider now.
    void ApplyPendingChanges();
    // While playing, for the first ground to take tiles from the pool, tops the pool's free
    // tiles up to readyTiles, each made with its mesh and given back, and keeps map entries
    // for as many new tiles; for after the ground is loaded, which takes tiles from the pool.
    void KeepTilesReady();

    // The candidate tiles of a dab at `position` reaching R = bridgeWidthSmooth + radius:
    // at most four of the nine entries are set, the dab's own tile first.
    static std::array<CoordinateFloorToCheck, 9> GetCoordsToCheck(const glm::vec3& position, float tileSize,
                                                                  float R);

    void OnDestroy() override;

private:
    Paintable* CreateNewTile(int x, int y);
    // A tile from the pool at (x, y), with its mesh set up, not yet in `tiles`.
    Paintable* TakeTile(int x, int y);
    const PaintableDef& Def();

    const PaintableDef* def_ = nullptr;
    std::vector<TileMap::node_type> spareEntries_;  // `tiles` entries for the ready tiles
};
