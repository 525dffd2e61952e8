#pragma once
// Lays a label's text out into glyph quads (for the UI's .cpp files only): markup into
// style runs, runs shaped by HarfBuzz, lines broken at spaces (or inside a word too long
// for a line), aligned in the rectangle. Units are canvas units; glyphs are rasterised at
// the pixel size the canvas scale gives them.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LabelBase.h"

namespace engine::ui {

class GlyphAtlas;

struct TextRun {
    std::string text;
    int font = -1;
    float size = 0;  // canvas units
    Color32 color{255, 255, 255, 255};
};

// Splits `text` into runs, the first of `out` (which keeps any further ones for later
// use), and returns how many; with `markup`, <b>, <color=#…> and <size=N> change the style
// and are not shown (an unknown or malformed tag is shown as typed).
size_t ParseRuns(std::string_view text, bool markup, const std::string& font, float size, Color32 color,
                 GlyphAtlas& atlas, std::vector<TextRun>& out);

struct TextSettings {
    UIRect rect;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;
    float pixelsPerUnit = 1;
    float sizeScale = 1;  // multiplies every run's size (auto-size)
};

struct TextResult {
    int lines = 0;
    glm::vec2 size{0.0f};
    bool fits = true;
};

// Appends quads to `mesh` when it is not null (measures only otherwise).
TextResult LayOutText(std::span<const TextRun> runs, const TextSettings& settings, GlyphAtlas& atlas,
                      UIMesh* mesh);

}  // namespace engine::ui
