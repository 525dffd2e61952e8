#pragma once
// Something drawn over the finished scene into the renderer's frame target, such as the
// UI. The renderer owns it (Renderer::AddOverlay), calls Draw every drawn frame right
// after the scene, with the frame target bound, and destroys it while its GL context is
// still current, so an overlay may keep GL objects and free them in its destructor.
#include <glm/vec2.hpp>

namespace engine {

class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual void Draw(glm::ivec2 frameSize) = 0;
};

}  // namespace engine
