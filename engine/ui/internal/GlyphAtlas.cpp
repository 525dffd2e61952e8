/*
 * Turns font names into loaded faces, UTF-8 text into positioned glyphs, and glyph indices into
 * alpha images packed in one square atlas. A caller gets an index from Font(), passes it with a
 * pixel size to Metrics() and Shape(), then asks Glyph() for the image of a shaped glyph. Those
 * calls go through Sized(), because a face holds one pixel size at a time and is switched on
 * demand. Glyph() caches its result, failures included, and queues new images for the GPU.
 */
#include "engine/ui/internal/GlyphAtlas.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/core/Log.h"

namespace engine::ui {
namespace {
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr int kPadding = 1;  // empty pixels around each glyph, so that filtering never bleeds
}  // namespace

struct GlyphAtlas::Face {
    FT_Face face = nullptr;
    hb_font_t* hb = nullptr;
    int pixelSize = 0;
    std::string name;
    // HarfBuzz holds its own reference to the face, and FT_Done_Face drops the one from
    // FT_New_Face, so both releases are needed.
    ~Face() {
        if (hb) hb_font_destroy(hb);
        if (face) FT_Done_Face(face);
    }
};

GlyphAtlas::GlyphAtlas() : pixels_(size_t(kSize) * kSize, 0) {
    FT_Library lib = nullptr;
    // A failure leaves library_ null: Font() then gives -1, Metrics() estimates and Shape()
    // returns nothing, so layout still runs.
    if (FT_Init_FreeType(&lib) != 0) Log::Error("UI: FreeType does not start; no text is drawn");
    library_ = lib;
    buffer_ = hb_buffer_create();
    // Room for the glyphs of a game's texts, so that a new glyph in play adds only its node.
    glyphs_.reserve(1024);
    pending_.reserve(64);
}

GlyphAtlas::~GlyphAtlas() {
    // Faces go before the library: FT_Done_FreeType destroys the faces it still owns, and a later
    // FT_Done_Face would touch freed memory.
    faces_.clear();
    hb_buffer_destroy(static_cast<hb_buffer_t*>(buffer_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

int GlyphAtlas::Font(std::string_view stem) {
    std::string name(stem);
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    int index = -1;
    std::string path = kFontFolder + name + ".ttf";
    FT_Face face = nullptr;
    // Refusing path separators keeps the path inside kFontFolder.
    if (!library_ || name.find_first_of("/\\") != std::string::npos) {
        Log::Error("UI: font \"" + name + "\" is not a font name of " + kFontFolder);
    } else if (FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &face) != 0) {
        Log::Error("UI: cannot load the font " + path + "; its labels show no text");
    } else {
        auto f = std::make_unique<Face>();
        f->face = face;
        f->name = name;
        // The size is set before the HarfBuzz font is created, which takes its scale from the
        // face. 32 is only a start; Sized() changes it.
        FT_Set_Pixel_Sizes(face, 0, 32);
        f->pixelSize = 32;
        f->hb = hb_ft_font_create_referenced(face);
        faces_.push_back(std::move(f));
        index = int(faces_.size()) - 1;
    }
    // A failed load is stored as -1 too, so asking again neither reads the disk nor logs.
    byName_[name] = index;
    return index;
}

GlyphAtlas::Face* GlyphAtlas::Sized(int font, int pixelSize) {
    if (font < 0 || font >= int(faces_.size())) return nullptr;
    Face* f = faces_[font].get();
    if (f->pixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(f->face, 0, FT_UInt(pixelSize));
        // HarfBuzz keeps the scale it read from the face; without this call Shape() would return
        // advances of the previous size.
        hb_ft_font_changed(f->hb);
        f->pixelSize = pixelSize;
    }
    return f;
}

FontMetrics GlyphAtlas::Metrics(int font, int pixelSize) {
    Face* f = Sized(font, pixelSize);
    // An estimate for a font that did not load: 20 pixels give ascender 16, descender -4 and line
    // height 20.
    if (!f) return {float(pixelSize) * 0.8f, -float(pixelSize) * 0.2f, float(pixelSize)};
    const FT_Size_Metrics& m = f->face->size->metrics;
    // FreeType counts in 1/64 pixel: 1216 becomes 19.
    return {float(m.ascender) / 64.0f, float(m.descender) / 64.0f, float(m.height) / 64.0f};
}

void GlyphAtlas::Shape(int font, int pixelSize, std::string_view utf8, std::vector<ShapedGlyph>& out) {
    out.clear();
    Face* f = Sized(font, pixelSize);
    if (!f || utf8.empty()) return;
    auto* buffer = static_cast<hb_buffer_t*>(buffer_);
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, utf8.data(), int(utf8.size()), 0, int(utf8.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(f->hb, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    out.reserve(count);
    // After shaping, `codepoint` holds the font's glyph index, no longer a Unicode character.
    for (unsigned i = 0; i < count; ++i)
        out.push_back({info[i].codepoint,
                       info[i].cluster,
                       float(pos[i].x_advance) / 64.0f,
                       {float(pos[i].x_offset) / 64.0f, float(pos[i].y_offset) / 64.0f}});
}

// Fills shelves left to right, each starting above the tallest glyph of the one before. A 10×12
// glyph needs 12×14 with padding: on the empty atlas it lands at (2, 2) and the next cell starts
// at x = 13. On failure `at` is left alone.
bool GlyphAtlas::Place(glm::ivec2 size, glm::ivec2& at) {
    glm::ivec2 need = size + 2 * kPadding;
    if (need.x > kSize || need.y > kSize) return false;
    if (shelf_.x + need.x > kSize) {
        shelf_ = {1, shelf_.y + shelfHeight_};
        shelfHeight_ = 0;
    }
    if (shelf_.y + need.y > kSize) return false;
    at = shelf_ + kPadding;
    shelf_.x += need.x;
    shelfHeight_ = std::max(shelfHeight_, need.y);
    return true;
}

// The reference outlives later insertions, since unordered_map does not move its elements when it
// grows.
const AtlasGlyph& GlyphAtlas::Glyph(int font, uint32_t glyph, int pixelSize) {
    uint64_t key = (uint64_t(uint32_t(font)) << 48) ^ (uint64_t(uint32_t(pixelSize)) << 32) ^ glyph;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    AtlasGlyph g;
    Face* f = Sized(font, pixelSize);
    if (f && FT_Load_Glyph(f->face, glyph, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = f->face->glyph;
        const FT_Bitmap& bmp = slot->bitmap;
        g.size = {int(bmp.width), int(bmp.rows)};
        g.bearing = {slot->bitmap_left, slot->bitmap_top};
        if (g.size.x > 0 && g.size.y > 0) {
            if (!Place(g.size, g.position)) {
                if (!warnedFull_) Log::Warning("UI: the glyph atlas is full; new glyphs are not shown");
                warnedFull_ = true;
                // An empty size is cached like any other result, so this glyph stays blank and
                // LayOutText() only advances past it.
                g.size = {0, 0};
            } else {
                // FreeType's rows go top down; the atlas keeps the bottom row first.
                for (int y = 0; y < g.size.y; ++y) {
                    const uint8_t* src = bmp.buffer + ptrdiff_t(y) * bmp.pitch;
                    // A 10-pixel-high glyph at y = 2 has its top row written to row 11 and its
                    // last to row 2.
                    uint8_t* dst = &pixels_[size_t(g.position.y + g.size.y - 1 - y) * kSize + g.position.x];
                    std::copy(src, src + g.size.x, dst);
                }
                pending_.push_back(g);
            }
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

void GlyphAtlas::PrepareDigits(int font, int pixelSize) {
    const uint64_t key = (uint64_t(uint32_t(font)) << 48) ^ (uint64_t(uint32_t(pixelSize)) << 32);
    if (std::find(digitsReady_.begin(), digitsReady_.end(), key) != digitsReady_.end()) return;
    digitsReady_.push_back(key);
    Shape(font, pixelSize, "0123456789", digits_);
    for (const ShapedGlyph& g : digits_) Glyph(font, g.glyph, pixelSize);
}

}  // namespace engine::ui
