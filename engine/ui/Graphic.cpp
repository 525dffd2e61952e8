/*
 * Builds the geometry UI elements are drawn from, caches it per element, and tests screen points
 * against elements. RefreshMesh keeps, shifts or rebuilds the cache by comparing its arguments and
 * the colour with those recorded at the last build. Hit testing ignores the mesh and uses
 * rectangles in screen pixels.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(engine::Mask);

namespace engine {

void UIMesh::AddQuad(const UIRect& p, const UIRect& uv, Color32 color) {
    auto first = uint32_t(vertices.size());
    vertices.push_back({p.min, uv.min, color});
    vertices.push_back({{p.max.x, p.min.y}, {uv.max.x, uv.min.y}, color});
    vertices.push_back({p.max, uv.max, color});
    vertices.push_back({{p.min.x, p.max.y}, {uv.min.x, uv.max.y}, color});
    // Both triangles share the min-to-max diagonal; with 4 vertices already present the indices
    // are 4, 5, 6 and 4, 6, 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
}

void UIMesh::AddFan(uint32_t first) {
    // The polygon must be the last vertices added. Five vertices from 0 give (0,1,2), (0,2,3),
    // (0,3,4); fewer than three give nothing.
    for (auto i = first + 1; i + 1 < uint32_t(vertices.size()); ++i) {
        indices.push_back(first);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::BuildMesh(UIMesh& mesh, const UIRect& rect, float) {
    mesh.Clear();
    mesh.texture = {};
    mesh.AddQuad(rect, {{0, 0}, {1, 1}}, ToColor32(color));
}

bool Graphic::RefreshMesh(const UIRect& rect, float pixelsPerUnit) {
    if (!dirty_ && pixelsPerUnit == builtScale_ && color == builtColor_ && rect.size() == builtRect_.size()) {
        // Every graphic places its geometry relative to its rectangle, so a rectangle that
        // only moved (a label that follows something in the world) moves what was built
        // instead of building it again: a text is not laid out anew every frame.
        const glm::vec2 by = rect.min - builtRect_.min;
        if (by != glm::vec2(0.0f))
            for (UIVertex& v : mesh_.vertices) v.position += by;
        // Without this the next call would apply the same shift again.
        builtRect_ = rect;
        return false;
    }
    BuildMesh(mesh_, rect, pixelsPerUnit);
    builtColor_ = color;
    builtRect_ = rect;
    builtScale_ = pixelsPerUnit;
    // Cleared after BuildMesh, so a SetVerticesDirty call made during the build is dropped.
    dirty_ = false;
    return true;
}

bool Graphic::InsideMasks(glm::vec2 screenPoint) const {
    // Starts at the parent, so a Mask on this object does not limit its own graphic.
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        const Mask* mask = t->gameObject()->GetComponent<Mask>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        const RectTransform* r = t->gameObject()->GetComponent<RectTransform>();
        if (r && !r->ScreenRect().Contains(screenPoint)) return false;
    }
    return true;
}

bool Graphic::HitTest(glm::vec2 screenPoint) const {
    const RectTransform* r = rectTransform();
    return r && r->ScreenRect().Contains(screenPoint) && InsideMasks(screenPoint);
}

}  // namespace engine
