#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"

ENGINE_REGISTER_TYPE(engine::Canvas);

namespace engine {

float Canvas::scaleFactor() const {
    const Screen& screen = GetEngine().Get<Screen>();
    glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    // Blended in log space, so that a screen twice as wide and half as tall as the
    // reference keeps a scale of 1 at match 0.5.
    float logW = std::log2(float(screen.width()) / ref.x);
    float logH = std::log2(float(screen.height()) / ref.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * match);
}

UIRect Canvas::PixelRect() const {
    const Screen& screen = GetEngine().Get<Screen>();
    if (!honourSafeArea) return {{0, 0}, {float(screen.width()), float(screen.height())}};
    glm::vec4 a = screen.safeArea();
    return {{a.x, a.y}, {a.x + a.z, a.y + a.w}};
}

glm::vec2 Canvas::size() const { return PixelRect().size() / scaleFactor(); }

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const {
    return PixelRect().min + canvasPoint * scaleFactor();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixels) const {
    return (pixels - PixelRect().min) / scaleFactor();
}

void Canvas::OnEnable() { GetEngine().Get<UISystem>().Add(this); }
void Canvas::OnDisable() { GetEngine().Get<UISystem>().Remove(this); }

}  // namespace engine
