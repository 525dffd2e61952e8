/*
 * Turns anchors, pivot, offset and size into rectangles by climbing to the canvas. CanvasRect
 * measures against ParentCanvasRect, which asks the parent's CanvasRect in turn, so nothing is
 * cached and a deep element costs one step per level. The setters work backwards, correcting
 * anchoredPosition or sizeDelta.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

ENGINE_REGISTER_TYPE(engine::RectTransform);

namespace engine {

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(true); }

RectTransform* RectTransform::parentRect() const {
    if (GetComponent<Canvas>()) return nullptr;
    Transform* parent = transform()->parent();
    if (!parent || parent->gameObject()->GetComponent<Canvas>()) return nullptr;
    // A parent without a RectTransform gives nullptr too, and ParentCanvasRect then measures
    // against the whole canvas.
    return parent->gameObject()->GetComponent<RectTransform>();
}

UIRect RectTransform::ParentCanvasRect() const {
    if (RectTransform* parent = parentRect()) return parent->CanvasRect();
    Canvas* c = canvas();
    return c ? UIRect{{0, 0}, c->size()} : UIRect{};
}

UIRect RectTransform::CanvasRect() const {
    // The canvas's own object covers the whole canvas whatever its fields say.
    if (Canvas* own = GetComponent<Canvas>()) return {{0, 0}, own->size()};
    UIRect parent = ParentCanvasRect();
    // On one axis, with a parent from 0 to 200, both anchors and the pivot at 0.5, sizeDelta 100
    // and anchoredPosition 10, the pivot lands at 110 and the element spans 60 to 160.
    glm::vec2 a0 = parent.PointAt(anchorMin), a1 = parent.PointAt(anchorMax);
    glm::vec2 size = a1 - a0 + sizeDelta;
    glm::vec2 pivotAt = a0 + (a1 - a0) * pivot + anchoredPosition;
    glm::vec2 min = pivotAt - size * pivot;
    return {min, min + size};
}

UIRect RectTransform::ScreenRect() const {
    Canvas* c = canvas();
    if (!c) return {};
    UIRect r = CanvasRect();
    return {c->CanvasToScreen(r.min), c->CanvasToScreen(r.max)};
}

glm::vec2 RectTransform::PivotPosition() const { return CanvasRect().PointAt(pivot); }

glm::vec2 RectTransform::LocalPosition() const {
    glm::vec2 parentPivot{0.0f};
    if (RectTransform* parent = parentRect())
        parentPivot = parent->PivotPosition();
    else if (Canvas* c = canvas())
        parentPivot = c->size() * 0.5f;
    return PivotPosition() - parentPivot;
}

void RectTransform::SetLocalPosition(glm::vec2 local) { anchoredPosition += local - LocalPosition(); }

void RectTransform::SetScreenPosition(glm::vec2 pixels) {
    Canvas* c = canvas();
    if (!c) return;
    anchoredPosition += c->ScreenToCanvas(pixels) - PivotPosition();
}

void RectTransform::SetSize(glm::vec2 size) {
    UIRect parent = ParentCanvasRect();
    // In a parent 200 wide with anchors 0 and 1, a size of 150 stores -50.
    sizeDelta = size - parent.size() * (anchorMax - anchorMin);
}

}  // namespace engine
