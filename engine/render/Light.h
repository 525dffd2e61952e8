#pragma once
// A directional light shining along its object's forward axis (+z). The renderer lights
// the scene with the first enabled one; with none, meshes get the ambient light only.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Light final : public Component {
public:
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;

    template <class R>
    static void Reflect(R& r) {
        r.Field("color", &Light::color);
        r.Field("intensity", &Light::intensity);
    }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
