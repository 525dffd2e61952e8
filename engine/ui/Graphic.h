#pragma once
// Base of everything the UI draws or hits: a colour, whether the UI ray cast sees it,
// and the geometry it produces for its rectangle (RectTransform.h, on the same object).
// Geometry is cached in canvas units, with the colour in its vertices, and rebuilt only
// when the graphic says it changed (SetVerticesDirty) or its colour, its rectangle's size
// or the canvas scale did (a rectangle that only moves carries its geometry along); the
// tint and the alpha of groups and animators above are applied when drawing, without a
// rebuild.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/UIRect.h"

namespace engine {

class RectTransform;
class SpriteAtlas;

struct UIVertex {
    glm::vec2 position{0.0f};  // canvas units
    glm::vec2 uv{0.0f};
    Color32 color{255, 255, 255, 255};
};

// Which texture a piece of geometry samples: none (a plain colour), the glyph atlas
// (alpha only) or a sprite atlas's image.
struct UITexture {
    enum class Kind : uint8_t { White, Glyphs, Atlas };
    Kind kind = Kind::White;
    const SpriteAtlas* atlas = nullptr;
    friend bool operator==(const UITexture&, const UITexture&) = default;
};

// Geometry in canvas units, with one texture for all of it.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    UITexture texture;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddQuad(const UIRect& position, const UIRect& uv, Color32 color);
    // A fan around vertices[first] closing the polygon vertices[first..]; for radial fills.
    void AddFan(uint32_t first);
};

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    template <class R>
    static void Reflect(R& r) {
        r.Field("color", &Graphic::color);
        r.Field("raycastTarget", &Graphic::raycastTarget);
    }

    void SetColor(const Color& c) { color = c; }
    // A second colour multiplied in when drawing (buttons show pressed and disabled looks
    // through it); white by default.
    void SetTint(const Color& c) { tint_ = c; }
    const Color& tint() const { return tint_; }

    RectTransform* rectTransform() const;

    // Asks for the geometry to be built again before the next draw.
    void SetVerticesDirty() { dirty_ = true; }
    bool verticesDirty() const { return dirty_; }

    // Fills `mesh` (cleared) for `rect` (canvas units); `pixelsPerUnit` is the canvas's scale.
    virtual void BuildMesh(UIMesh& mesh, const UIRect& rect, float pixelsPerUnit);
    // Whether a screen point (pixels) hits this graphic. The base accepts points inside its
    // rectangle that are also inside every Mask above it.
    virtual bool HitTest(glm::vec2 screenPoint) const;
    // Whether a CanvasGroup above that does not block raycasts hides it from the ray cast.
    virtual bool FilteredByGroups() const { return true; }

    // The cached geometry (UISystem keeps it; valid until the next rebuild).
    const UIMesh& CachedMesh() const { return mesh_; }
    // Rebuilds the cached geometry if needed, or moves it with a rectangle that only moved;
    // true when it rebuilt. BuildMesh must place its geometry relative to `rect`.
    bool RefreshMesh(const UIRect& rect, float pixelsPerUnit);

protected:
    bool InsideMasks(glm::vec2 screenPoint) const;

private:
    Color tint_{1, 1, 1, 1};
    UIMesh mesh_;
    UIRect builtRect_{{0, 0}, {-1, -1}};
    float builtScale_ = -1.0f;
    Color builtColor_{-1, -1, -1, -1};
    bool dirty_ = true;
};

}  // namespace engine
