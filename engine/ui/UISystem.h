#pragma once
// The UI's frame work, a subsystem: engine.Get<UISystem>().
//   Ray cast: the graphics under a screen point, front to back (canvases by descending
//   sortingOrder, within one the later drawn first), skipping those that are inactive,
//   not raycastTarget, under a CanvasGroup that does not block raycasts or outside a Mask.
//   Events (input phase, just after Input): the first touch, or the mouse that stands in
//   for it, becomes press, release, click and drag on the front-most element with a
//   handler (PointerEvents.h).
//   Drawing: after the scene, every enabled canvas in sortingOrder, each graphic at its
//   rectangle with the alpha of the CanvasGroups and the motion (alpha, scale, offset in
//   canvas units) of the nearest Animator above it. Without a window nothing is drawn;
//   layout, ray cast and events work all the same.
// Glyphs are rasterised into the atlas once each (per font and pixel size) and sent to the
// GPU once, when first drawn. Main thread only.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"

namespace engine {
namespace ui {
class GlyphAtlas;
}

class Canvas;
class Graphic;
class Selectable;

struct UIRaycastHit {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
};

struct UIStats {
    int drawCalls = 0;         // last frame
    int vertices = 0;          // last frame
    int meshRebuilds = 0;      // last frame: graphics whose geometry was built again
    int glyphsRasterised = 0;  // since start
    int glyphUploads = 0;      // since start: glyph images sent to the GPU
};

class UISystem final : public Subsystem {
public:
    explicit UISystem(Engine& engine);
    ~UISystem() override;

    float dragThreshold = 10.0f;  // pixels

    // Fills `out` (cleared) with the hits under `screenPoint`, front to back.
    void Raycast(glm::vec2 screenPoint, std::vector<UIRaycastHit>& out);
    // Lays out and rebuilds what changed, without drawing (what a frame does before it
    // draws; benchmarks and headless tests call it).
    void Rebuild();
    const UIStats& Stats() const;

    // The object holding the pointer's press, while one is held.
    GameObject* pressedObject() const;

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    void Add(Selectable* selectable);
    void Remove(Selectable* selectable);

    // The fonts and glyph atlas the labels lay out with.
    ui::GlyphAtlas& glyphs();

    void OnInput() override;
    // Lays out what was just built (a new level's texts), so that its first frame does not.
    void OnSettle() override { Rebuild(); }
    // Lays out and builds the frame's geometry, which the renderer's UI overlay draws after
    // the scene (RenderOverlay.h).
    void OnRender() override;
    // After Input (−100) and before the renderer (0).
    int Order() const override { return -50; }

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
