#pragma once
// The layout of a UI element, in canvas units (Canvas.h), relative to the rectangle of
// its parent object's RectTransform (or, at the top, the canvas's own rectangle):
//   anchorMin, anchorMax  corners of the anchor area, as fractions of the parent's rectangle
//   pivot                 the point of the element (fractions of its own size) it is placed by
//   anchoredPosition      the pivot's offset from the anchor point
//   sizeDelta             size beyond the anchor area (the whole size when both anchors meet)
// Rectangles are computed on demand from these fields and the parents', so a change shows
// at once. The object's Transform keeps the hierarchy and sibling order (later siblings
// are drawn on top); its own position, rotation and scale are not used by the UI.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    template <class R>
    static void Reflect(R& r) {
        r.Field("anchorMin", &RectTransform::anchorMin);
        r.Field("anchorMax", &RectTransform::anchorMax);
        r.Field("pivot", &RectTransform::pivot);
        r.Field("anchoredPosition", &RectTransform::anchoredPosition);
        r.Field("sizeDelta", &RectTransform::sizeDelta);
    }

    // The nearest Canvas at or above this object (nullptr outside any canvas).
    Canvas* canvas() const;
    // The parent's RectTransform, or nullptr when the parent is the canvas or absent.
    RectTransform* parentRect() const;

    // This element's rectangle in canvas units, from the canvas's bottom-left corner.
    UIRect CanvasRect() const;
    // The same in screen pixels (bottom-left origin); empty outside a canvas.
    UIRect ScreenRect() const;
    glm::vec2 size() const { return CanvasRect().size(); }
    // The pivot's point in canvas units.
    glm::vec2 PivotPosition() const;

    // The pivot relative to the parent's pivot, in canvas units (what a parent-relative
    // "local position" means for the UI), and its setter, which moves anchoredPosition.
    glm::vec2 LocalPosition() const;
    void SetLocalPosition(glm::vec2 local);
    // Places the pivot over a screen point in pixels.
    void SetScreenPosition(glm::vec2 pixels);

    // Sets the size while keeping the anchors (sizeDelta becomes size − anchor area).
    void SetSize(glm::vec2 size);

private:
    UIRect ParentCanvasRect() const;
};

}  // namespace engine
