#pragma once
// PaintableTilesColorSerialized: a ground snapshot, the pre-drawn land of a section. Two
// parallel lists: coords[k] is a tile's grid coordinate (x, world z index) and meshDatas[k]
// the paint of its vertices. Read-only at run time; written by tools/bake-snapshot.
#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/Asset.h"
#include "game/ground/MeshDataColor.h"

class PaintableTilesColorSerialized final : public engine::Asset {
public:
    std::vector<glm::ivec2> coords;
    std::vector<MeshDataColor> meshDatas;

    template <class R>
    static void Reflect(R& r) {
        r.Field("coords", &PaintableTilesColorSerialized::coords);
        r.Field("meshDatas", &PaintableTilesColorSerialized::meshDatas);
    }

    // Fails the load when meshDatas has fewer entries than coords.
    void OnLoaded(engine::ReadContext& ctx) override;
};
