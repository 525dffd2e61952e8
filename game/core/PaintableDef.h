#pragma once
// PaintableDef: tuning of the paintable ground, shared by every tile and painter.
// Heights in local units of a tile, widths in world units, speeds in alpha units a second.
#include "engine/reflect/Asset.h"
#include "engine/render/Material.h"

class PaintableDef final : public engine::Asset {
public:
    const engine::Material* paintMaterial = nullptr;  // given to every tile's renderer
    float paintEvapSpeed = 0;                         // 0 or less: painted land is permanent
    float maxHeight = 6.54f;                          // height of a vertex with alpha 255
    float bridgeWidthSmooth = 16;                     // soft band outside the brush radius

    template <class R>
    static void Reflect(R& r) {
        r.Field("paintMaterial", &PaintableDef::paintMaterial);
        r.Field("paintEvapSpeed", &PaintableDef::paintEvapSpeed);
        r.Field("maxHeight", &PaintableDef::maxHeight);
        r.Field("bridgeWidthSmooth", &PaintableDef::bridgeWidthSmooth);
    }
};
