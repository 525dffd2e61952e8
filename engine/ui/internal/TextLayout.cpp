/*
 * Turns a label's string into style runs and the runs into positioned glyph quads. ParseRuns()
 * comes first: it resolves markup with a stack of styles and asks the atlas for font indices.
 * LayOutText() then shapes the runs into a flat list of items, cuts that list into lines, measures
 * them and, if given a mesh, places a quad for each visible glyph. Shaping happens at whole pixel
 * sizes and the results are divided by pixelsPerUnit, so widths and heights compare directly with
 * the rectangle. Working lists are thread-local and reused, so their contents mean nothing between
 * calls.
 */
#include "engine/ui/internal/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/ui/internal/GlyphAtlas.h"

namespace engine::ui {
namespace {

struct Style {
    int font;
    float size;
    Color32 color;
};

// Accepts #RRGGBB or #RRGGBBAA, with alpha 255 when absent, and multiplies the result by `base`.
// `out` is written only on success.
bool ParseHexColor(std::string_view hex, Color32 base, Color32& out) {
    if (hex.size() != 7 && hex.size() != 9) return false;
    if (hex[0] != '#') return false;
    uint8_t c[4] = {255, 255, 255, 255};
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        unsigned v = 0;
        auto r = std::from_chars(hex.data() + 1 + i * 2, hex.data() + 3 + i * 2, v, 16);
        // Both characters must be consumed; a pair such as "1g" would otherwise parse as 1.
        if (r.ec != std::errc() || r.ptr != hex.data() + 3 + i * 2) return false;
        c[i] = uint8_t(v);
    }
    // Adding 127 rounds to nearest: 200 × 128 gives 25727 / 255 = 100, and 255 leaves the other
    // factor unchanged.
    auto mul = [](uint8_t a, uint8_t b) { return uint8_t((int(a) * int(b) + 127) / 255); };
    out = {mul(c[0], base.r), mul(c[1], base.g), mul(c[2], base.b), mul(c[3], base.a)};
    return true;
}

// One shaped glyph or one line break. Advance, offset, line height and ascender are in canvas
// units; `pixels` is the size to rasterise at.
struct Item {
    int font;
    int pixels;
    uint32_t glyph;
    float advance;
    glm::vec2 offset;
    Color32 color;
    float lineHeight, ascender;
    bool space = false, newline = false;
};

// A half-open range of items. The width leaves out trailing spaces, though they stay in the range.
struct Line {
    size_t begin, end;
    float width = 0, height = 0, ascender = 0;
};

}  // namespace

size_t ParseRuns(std::string_view text, bool markup, const std::string& font, float size, Color32 color,
                 GlyphAtlas& atlas, std::vector<TextRun>& out) {
    // The lists keep their room from one text to the next (runs too: a run's text is
    // cleared, not freed), so that laying out a text again allocates nothing.
    static thread_local std::vector<Style> stack;
    // The views point into `text`, so they hold only during this call. `stack` has one entry more
    // than `open`, which keeps the base style from being popped.
    static thread_local std::vector<std::string_view> open;  // tag names, to match closing tags
    static thread_local std::string bold;
    const int regular = atlas.Font(font);
    stack.assign(1, {regular, size, color});
    open.clear();
    size_t count = 0;
    // Extends the last run while the style is unchanged, else starts another. An empty piece can
    // start one too: "<b>x</b>" gives an empty regular run before the bold one.
    auto append = [&](std::string_view piece) {
        const Style& s = stack.back();
        if (count == 0 || out[count - 1].font != s.font || out[count - 1].size != s.size ||
            !(out[count - 1].color == s.color)) {
            if (count == out.size()) out.emplace_back();
            TextRun& run = out[count++];
            run.text.clear();
            run.font = s.font;
            run.size = s.size;
            run.color = s.color;
        }
        out[count - 1].text.append(piece);
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t lt = markup ? text.find('<', i) : std::string_view::npos;
        if (lt == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, lt - i));
        size_t gt = text.find('>', lt);
        // A '<' with no '>' after it cannot be a tag, so the rest is shown as typed.
        if (gt == std::string_view::npos) {
            append(text.substr(lt));
            break;
        }
        std::string_view tag = text.substr(lt + 1, gt - lt - 1);
        bool handled = false;
        if (!tag.empty() && tag[0] == '/') {
            std::string_view name = tag.substr(1);
            // Only the innermost open tag can be closed: in "<b><size=20>x</b>" the "</b>" does
            // not match "size" and appears as text.
            if (!open.empty() && open.back() == name) {
                open.pop_back();
                stack.pop_back();
                handled = true;
            }
        } else {
            Style s = stack.back();
            std::string_view name = tag.substr(0, tag.find('='));
            std::string_view value =
                tag.size() > name.size() ? tag.substr(name.size() + 1) : std::string_view{};
            if (tag == "b") {
                bold.assign(font).append("-Bold");
                // The bold face derives from the label's font; if it cannot be loaded, the text
                // keeps its current face.
                int b = atlas.Font(bold);
                s.font = b >= 0 ? b : s.font;
                // The tint uses the label's `color`, not the enclosing tag's, so nested colours
                // replace each other instead of multiplying.
                handled = true;
            } else if (name == "color" && ParseHexColor(value, color, s.color)) {
                handled = true;
            } else if (name == "size") {
                float v = 0;
                auto r = std::from_chars(value.data(), value.data() + value.size(), v);
                // The whole value must be a positive number: "20px" is refused. A refused value
                // may leave s.size at 0, but `s` is then discarded.
                handled = r.ec == std::errc() && r.ptr == value.data() + value.size() && v > 0;
                s.size = v;
            }
            if (handled) {
                stack.push_back(s);
                open.emplace_back(name);
            }
        }
        if (!handled) append(text.substr(lt, gt - lt + 1));
        i = gt + 1;
    }
    // Entries of `out` from this count on are left over from earlier texts; callers must use only
    // the first `count`.
    return count;
}

TextResult LayOutText(std::span<const TextRun> runs, const TextSettings& settings, GlyphAtlas& atlas,
                      UIMesh* mesh) {
    // Keeps the divisions below finite when the canvas scale is zero.
    const float ppu = std::max(settings.pixelsPerUnit, 1e-4f);
    static thread_local std::vector<ShapedGlyph> shaped;
    static thread_local std::vector<Item> items;
    static thread_local std::vector<Line> lines;
    items.clear();
    lines.clear();
    float baseHeight = 0, baseAscender = 0;
    for (const TextRun& run : runs) {
        // Size 20 at scale 1 and 1.5 pixels per unit is rasterised at 30 pixels; dividing the
        // metrics by 1.5 brings them back to canvas units.
        int px = std::max(1, int(std::lround(run.size * settings.sizeScale * ppu)));
        FontMetrics m = atlas.Metrics(run.font, px);
        float lineHeight = m.lineHeight / ppu, ascender = m.ascender / ppu;
        baseHeight = std::max(baseHeight, lineHeight);
        baseAscender = std::max(baseAscender, ascender);
        std::string_view text = run.text;
        // Measuring alone rasterises nothing, so digits are prepared only when quads will be
        // built.
        if (mesh && text.find_first_of("0123456789") != std::string_view::npos)
            atlas.PrepareDigits(run.font, px);
        size_t start = 0;
        while (start <= text.size()) {
            size_t nl = text.find('\n', start);
            std::string_view piece = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
            atlas.Shape(run.font, px, piece, shaped);
            for (const ShapedGlyph& g : shaped) {
                Item it{run.font,       px,        g.glyph,    g.advance / ppu,
                        g.offset / ppu, run.color, lineHeight, ascender};
                // Clusters are byte offsets into `piece`, so this looks up the character the glyph
                // came from.
                it.space = g.cluster < piece.size() && piece[g.cluster] == ' ';
                items.push_back(it);
            }
            if (nl == std::string_view::npos) break;
            Item br{run.font, px, 0, 0, {0, 0}, run.color, lineHeight, ascender};
            br.newline = true;
            items.push_back(br);
            start = nl + 1;
        }
    }

    // Greedy line breaking. With width 50 and advances of 10, "aaa bbb" overflows at the second
    // 'b' (50 + 10): the line ends before the space, the next begins at the first 'b', and x
    // restarts at 10 for the glyph already passed.
    const float maxWidth = settings.rect.size().x;
    size_t begin = 0;
    long lastSpace = -1;
    float x = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.newline) {
            lines.push_back({begin, i});
            begin = i + 1;
            x = 0;
            lastSpace = -1;
            continue;
        }
        if (it.space) lastSpace = long(i);
        // Spaces may hang over the edge without causing a break. The tolerance absorbs rounding in
        // a line that just fits, and `i > begin` leaves at least one glyph per line however narrow
        // the rectangle.
        if (settings.wrap && !it.space && x + it.advance > maxWidth + 1e-3f && i > begin) {
            if (lastSpace >= long(begin)) {
                lines.push_back({begin, size_t(lastSpace)});
                begin = size_t(lastSpace) + 1;
            } else {
                lines.push_back({begin, i});
                begin = i;
            }
            lastSpace = -1;
            x = 0;
            for (size_t k = begin; k < i; ++k) x += items[k].advance;
        }
        x += it.advance;
    }
    // Added even when there are no items, so an empty text counts as one line.
    lines.push_back({begin, items.size()});

    TextResult result;
    result.lines = int(lines.size());
    float total = 0;
    for (Line& line : lines) {
        // A line without glyphs, such as a blank one, takes the tallest metrics of all runs. The
        // first glyph resets these to zero, so other lines are sized by their own glyphs.
        line.height = baseHeight;
        line.ascender = baseAscender;
        bool any = false;
        size_t end = line.end;
        while (end > line.begin && items[end - 1].space) --end;  // trailing spaces take no room
        for (size_t k = line.begin; k < line.end; ++k) {
            if (items[k].newline) continue;
            if (!any) line.height = line.ascender = 0;
            any = true;
            line.height = std::max(line.height, items[k].lineHeight);
            line.ascender = std::max(line.ascender, items[k].ascender);
            if (k < end) line.width += items[k].advance;
        }
        line.height *= settings.lineSpacing;
        total += line.height;
        result.size.x = std::max(result.size.x, line.width);
    }
    result.size.y = total;
    const UIRect& r = settings.rect;
    result.fits = total <= r.size().y + 1e-3f && result.size.x <= r.size().x + 1e-3f;
    if (!mesh) return result;

    // Relies on TextAnchor's values running row by row: 5 gives column 2 and row 1, right and
    // middle.
    const int column = int(settings.alignment) % 3, row = int(settings.alignment) / 3;
    // `y` is the top edge of the current line and moves down, as the y axis points up.
    float y = row == 0 ? r.max.y : row == 1 ? r.center().y + total * 0.5f : r.min.y + total;
    const float inv = 1.0f / float(GlyphAtlas::kSize);
    for (const Line& line : lines) {
        // The space added by lineSpacing is split evenly above and below: a height of 20 at
        // spacing 1.5 becomes 30, which lowers the baseline by 5.
        float baseline = y - line.ascender - (line.height - line.height / settings.lineSpacing) * 0.5f;
        float pen = column == 0   ? r.min.x
                    : column == 1 ? r.center().x - line.width * 0.5f
                                  : r.max.x - line.width;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Item& it = items[k];
            if (it.newline) continue;
            const AtlasGlyph& g = atlas.Glyph(it.font, it.glyph, it.pixels);
            // Glyphs without an image, such as spaces, get no quad but still move the pen.
            if (g.size.x > 0) {
                glm::vec2 size = glm::vec2(g.size) / ppu;
                // bearing.y reaches from the baseline up to the image's top, so subtracting the
                // height gives its bottom edge.
                glm::vec2 min(pen + it.offset.x + float(g.bearing.x) / ppu,
                              baseline + it.offset.y + float(g.bearing.y) / ppu - size.y);
                glm::vec2 uv0 = glm::vec2(g.position) * inv, uv1 = glm::vec2(g.position + g.size) * inv;
                mesh->AddQuad({min, min + size}, {uv0, uv1}, it.color);
            }
            pen += it.advance;
        }
        y -= line.height;
    }
    return result;
}

}  // namespace engine::ui
