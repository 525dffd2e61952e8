/*
 * Carries painted land between a tiled ground and a snapshot, in both directions. Loading resets
 * the ground, writes the stored paint tile by tile, then lets the ground stock its tile pool;
 * capturing reads the ground's tile map and keeps only the alpha of each vertex's colour. A
 * missing ground or snapshot ends a load early, while a tile that refuses its data is logged and
 * the loop goes on.
 */
#include "game/ground/PaintableTilesSaver.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ground/PaintableTiled.h"
#include "game/ground/PaintableTilesColorSerialized.h"

ENGINE_REGISTER_TYPE(PaintableTilesSaver);

void PaintableTilesSaver::NewLoad() {
    PaintableTiled* ground = tilesInstance.Get();
    if (!ground) {
        ENGINE_FAIL("PaintableTilesSaver '" + gameObject()->name + "': no tilesInstance to load into");
        return;
    }
    ground->ResetToBG();
    if (!savedTilesColor) {
        engine::Log::Error("PaintableTilesSaver '" + gameObject()->name +
                           "': no savedTilesColor snapshot; the ground is only reset");
        return;
    }
    const PaintableTilesColorSerialized& snapshot = *savedTilesColor;
    // A loaded snapshot has a meshData for every coordinate; one made in code may not.
    const size_t count = std::min(snapshot.coords.size(), snapshot.meshDatas.size());
    if (count < snapshot.coords.size())
        engine::Log::Error("PaintableTilesSaver '" + gameObject()->name + "': snapshot " +
                           snapshot.assetPath +
                           " has fewer meshDatas than coords; the extra coords are skipped");
    for (size_t k = 0; k < count; ++k) {
        std::string why;
        // The ground gives no reason when it could not make the tile at all, so that case is not
        // reported here.
        if (!ground->UpdateHeights(snapshot.coords[k], snapshot.meshDatas[k], &why) && !why.empty())
            engine::Log::Error((snapshot.assetPath.empty() ? "a snapshot made in code" : snapshot.assetPath) +
                               ": field meshDatas[" + std::to_string(k) + "] (tile " +
                               std::to_string(snapshot.coords[k].x) + ", " +
                               std::to_string(snapshot.coords[k].y) + "): " + why);
    }
    // Comes last because the loop above takes its tiles from the same pool and would use up the
    // spares.
    ground->KeepTilesReady();
}

PaintableTilesColorSerialized PaintableTilesSaver::Capture(const PaintableTiled& ground) {
    PaintableTilesColorSerialized snapshot;
    if (!ground.tiles) return snapshot;
    std::vector<glm::ivec2> coords;
    for (const auto& [c, tile] : *ground.tiles)
        if (tile && !tile->IsEmpty()) coords.push_back(c);
    // The tile map is unordered, so sorting by y, then x, makes equal ground give equal snapshots:
    // (5, 0) comes before (0, 1).
    std::sort(coords.begin(), coords.end(),
              [](const glm::ivec2& a, const glm::ivec2& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    for (const glm::ivec2& c : coords) {
        std::vector<uint8_t> alphas;
        for (const engine::Color32& color : ground.FindTile(c)->VertColors()) alphas.push_back(color.a);
        snapshot.coords.push_back(c);
        snapshot.meshDatas.push_back(MeshDataColor::FromAlphas(alphas));
    }
    return snapshot;
}
