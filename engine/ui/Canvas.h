#pragma once
// The root of a UI: scales a portrait reference resolution (canvas units) to the screen.
// The scale factor blends the width and height ratios of screen to reference
// (matchWidthOrHeight 0: width only, 1: height only, geometric blend between). With
// honourSafeArea the canvas's rectangle is the screen's safe area (Screen.h), so nothing
// laid out in it sits under a notch or a rounded corner; its size in canvas units is that
// area divided by the scale factor. Canvases draw after the scene, in ascending
// sortingOrder (then in order of enabling); within a canvas later elements draw on top.
// Elements placed over world positions (UIAlignToWorld…) stay on a screen-space canvas
// and are moved there each frame.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas final : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    bool honourSafeArea = true;
    int sortingOrder = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("referenceResolution", &Canvas::referenceResolution);
        r.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        r.Field("honourSafeArea", &Canvas::honourSafeArea);
        r.Field("sortingOrder", &Canvas::sortingOrder);
    }

    // Pixels per canvas unit.
    float scaleFactor() const;
    // The screen area the canvas covers, in pixels.
    UIRect PixelRect() const;
    // The canvas's size in canvas units.
    glm::vec2 size() const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
