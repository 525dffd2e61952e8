#pragma once
// The UI's fonts and glyph atlas (FreeType and HarfBuzz; for the UI's .cpp files only).
// Fonts are the system's DejaVu files, loaded by stem on first use. Each glyph is
// rasterised once per font and pixel size into one alpha-only atlas image, packed in
// shelves; the glyphs added since the GPU copy was last refreshed wait in Pending() so
// that the drawing side sends each new glyph once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::ui {

struct ShapedGlyph {
    uint32_t glyph = 0;    // the font's glyph index
    uint32_t cluster = 0;  // byte offset of its text in the shaped string
    float advance = 0;     // pixels
    glm::vec2 offset{0.0f};
};

struct FontMetrics {
    float ascender = 0, descender = 0, lineHeight = 0;  // pixels; descender is negative
};

struct AtlasGlyph {
    glm::ivec2 position{0};  // in the atlas, pixels from its bottom-left
    glm::ivec2 size{0};
    glm::ivec2 bearing{0};  // left edge and top (above the baseline) of the image, pixels
};

class GlyphAtlas {
public:
    static constexpr int kSize = 2048;

    GlyphAtlas();
    ~GlyphAtlas();

    // -1 (logged once per name) when the font cannot be loaded.
    int Font(std::string_view stem);
    FontMetrics Metrics(int font, int pixelSize);
    void Shape(int font, int pixelSize, std::string_view utf8, std::vector<ShapedGlyph>& out);
    const AtlasGlyph& Glyph(int font, uint32_t glyph, int pixelSize);
    // The ten ASCII digits of `font` at `pixelSize`, rasterised together the first time a
    // text with a digit is laid out at that size: a counting label then brings no new glyph
    // (and allocates nothing) while it counts.
    void PrepareDigits(int font, int pixelSize);

    // Alpha bytes, bottom row first, kSize × kSize.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Glyphs rasterised and not yet sent; the drawing side clears it.
    std::vector<AtlasGlyph>& Pending() { return pending_; }
    int glyphCount() const { return int(glyphs_.size()); }

private:
    struct Face;
    Face* Sized(int font, int pixelSize);
    bool Place(glm::ivec2 size, glm::ivec2& at);

    void* library_ = nullptr;  // FT_Library
    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<std::string, int> byName_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    std::vector<uint8_t> pixels_;
    std::vector<AtlasGlyph> pending_;
    std::vector<uint64_t> digitsReady_;  // font and size keys, as Glyph's keys without a glyph
    std::vector<ShapedGlyph> digits_;
    void* buffer_ = nullptr;  // hb_buffer_t*
    glm::ivec2 shelf_{1, 1};  // where the current shelf's next glyph goes
    int shelfHeight_ = 0;
    bool warnedFull_ = false;
};

}  // namespace engine::ui
