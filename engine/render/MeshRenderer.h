#pragma once
// Draws its object's MeshFilter mesh with a material, placed by the object's transform.
// Without a material it draws with the renderer's default (white, lit) and says so once.
// Where its material is transparent, its sorting layer and order place it among the other
// transparent draws (SortingLayers.h).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer;

class MeshRenderer final : public Component {
public:
    const Material* material = nullptr;  // not owned (an asset, or kept alive by its maker)
    int sortingOrder = 0;                // within its sorting layer: lower drawn first

    template <class R>
    static void Reflect(R& r) {
        r.Field("material", &MeshRenderer::material);
    }

    // Moves it to the named sorting layer; false, leaving it where it was, when the layer is
    // not listed.
    bool SetSortingLayer(std::string_view name);
    // Its layer's place counted from "Default" (SortingLayers::RankOf).
    int sortingLayerRank() const { return sortingLayerRank_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    int sortingLayerRank_ = 0;
    bool warnedNoMaterial_ = false;
};

}  // namespace engine
