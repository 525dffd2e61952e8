#pragma once
// Draws its object's MeshFilter mesh with a material, placed by the object's transform.
// Without a material it draws with the renderer's default (white, lit) and says so once.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer;

class MeshRenderer final : public Component {
public:
    const Material* material = nullptr;  // not owned (an asset, or kept alive by its maker)

    template <class R>
    static void Reflect(R& r) {
        r.Field("material", &MeshRenderer::material);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    bool warnedNoMaterial_ = false;
};

}  // namespace engine
