/*
 * Draws shapes, text and other rasters into a packed array of 8-bit RGB pixels. Each drawing
 * method works out which pixels it may touch and how strongly, then hands them to Blend. Blend
 * drops what lies outside the surface, so shapes may hang over an edge without clipping of their
 * own. Discs, rings and lines get soft edges from the distance between a pixel's centre and the
 * shape. Later calls cover earlier ones, so the caller's order decides what shows.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include <stb_image_write.h>
#include <stb_truetype.h>

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The font file, read once; empty when it is missing (text is then left out).
const std::vector<unsigned char>& FontData() {
    // The lambda runs at the first call only, so a font that could not be opened is not looked for
    // again.
    static const std::vector<unsigned char> data = [] {
        std::vector<unsigned char> bytes;
        if (FILE* f = std::fopen(kFontPath, "rb")) {
            unsigned char buffer[65536];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                bytes.insert(bytes.end(), buffer, buffer + n);
            std::fclose(f);
        }
        return bytes;
    }();
    return data;
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping t makes points beyond an end measure to that end, which gives lines round caps:
    // from (0,0) to (10,0), the point (13,4) has t = 1.3, cut to 1, and distance 5. A segment of
    // no length counts as the point a.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

}  // namespace

// Sizes below 1 become 1, so the surface has at least one pixel. rgb_ is sized from the clamped
// members, which works because they are declared before it.
Raster::Raster(int width, int height, Rgb fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), rgb_(size_t(width_) * height_ * 3) {
    for (size_t i = 0; i < rgb_.size(); i += 3) {
        rgb_[i] = fill.r;
        rgb_[i + 1] = fill.g;
        rgb_[i + 2] = fill.b;
    }
}

Rgb Raster::At(int x, int y) const {
    // Outside the surface the colour reads as black.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = &rgb_[(size_t(y) * width_ + x) * 3];
    return {p[0], p[1], p[2]};
}

void Raster::Blend(int x, int y, Rgb c, float alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
    // An alpha above 1 would push the mix past the target colour and possibly out of the byte's
    // range.
    alpha = std::min(alpha, 1.0f);
    uint8_t* p = &rgb_[(size_t(y) * width_ + x) * 3];
    auto mix = [alpha](uint8_t from, uint8_t to) { return uint8_t(std::lround(from + (to - from) * alpha)); };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
}

void Raster::FillRect(glm::vec2 lo, glm::vec2 hi, Rgb c, float alpha) {
    const glm::vec2 a = glm::min(lo, hi), b = glm::max(lo, hi);
    // Each pixel the rectangle touches gets the full alpha, with no soft edge: 2.3 to 4.1 covers
    // columns 2, 3 and 4.
    for (int y = int(std::floor(a.y)); y < int(std::ceil(b.y)); ++y)
        for (int x = int(std::floor(a.x)); x < int(std::ceil(b.x)); ++x) Blend(x, y, c, alpha);
}

void Raster::Disc(glm::vec2 centre, float radius, Rgb c, float alpha) {
    for (int y = int(centre.y - radius - 1); y <= int(centre.y + radius + 1); ++y)
        for (int x = int(centre.x - radius - 1); x <= int(centre.x + radius + 1); ++x) {
            const float d = glm::distance(glm::vec2(x + 0.5f, y + 0.5f), centre);
            // Coverage falls from 1 to 0 across one pixel around the rim: for radius 5 it is 1 at
            // distance 4.5, 0.5 at 5 and 0 at 5.5.
            Blend(x, y, c, alpha * std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
        }
}

void Raster::Ring(glm::vec2 centre, float radius, float thickness, Rgb c) {
    const float outer = radius + thickness / 2;
    for (int y = int(centre.y - outer - 1); y <= int(centre.y + outer + 1); ++y)
        for (int x = int(centre.x - outer - 1); x <= int(centre.x + outer + 1); ++x) {
            // Distance to the circle itself, so the thickness straddles the radius: radius 9 and
            // thickness 2.5 cover 7.75 to 10.25.
            const float d = std::abs(glm::distance(glm::vec2(x + 0.5f, y + 0.5f), centre) - radius);
            Blend(x, y, c, std::clamp(thickness / 2 - d + 0.5f, 0.0f, 1.0f));
        }
}

void Raster::Line(glm::vec2 a, glm::vec2 b, float thickness, Rgb c, float alpha) {
    const float r = thickness / 2;
    const glm::vec2 lo = glm::min(a, b) - r - 1.0f, hi = glm::max(a, b) + r + 1.0f;
    for (int y = int(lo.y); y <= int(hi.y); ++y)
        for (int x = int(lo.x); x <= int(hi.x); ++x) {
            const float d = DistanceToSegment(glm::vec2(x + 0.5f, y + 0.5f), a, b);
            Blend(x, y, c, alpha * std::clamp(r - d + 0.5f, 0.0f, 1.0f));
        }
}

void Raster::DashedLine(glm::vec2 a, glm::vec2 b, float thickness, float dash, Rgb c) {
    const float length = glm::distance(a, b);
    // A zero length would divide by zero below, and a zero dash would keep the loop from
    // advancing.
    if (length <= 0 || dash <= 0) return;
    const glm::vec2 step = (b - a) / length;
    // The last dash is cut at b: length 20 with dash 9 draws 0 to 9 and 18 to 20.
    for (float s = 0; s < length; s += 2 * dash)
        Line(a + step * s, a + step * std::min(length, s + dash), thickness, c);
}

int Raster::Text(glm::vec2 at, const std::string& text, float pixels, Rgb c) {
    const std::vector<unsigned char>& font = FontData();
    stbtt_fontinfo info;
    if (font.empty() || !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)))
        return 0;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Glyph offsets count from the baseline, so it is placed one ascent below the requested top.
    const float baseline = at.y + ascent * scale;
    float x = at.x;
    for (unsigned char ch : text) {  // the previews' labels are ASCII
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, ch, &advance, &bearing);
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* bitmap = stbtt_GetCodepointBitmap(&info, scale, scale, ch, &w, &h, &xoff, &yoff);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                Blend(int(x) + xoff + i, int(baseline) + yoff + j, c, bitmap[j * w + i] / 255.0f);
        stbtt_FreeBitmap(bitmap, nullptr);
        // x keeps its fraction and is cut to a whole pixel only when a glyph is placed, so
        // rounding does not add up along the text.
        x += advance * scale;
    }
    return int(std::ceil(x - at.x));
}

void Raster::Paste(const Raster& other, int x0, int y0, int shrink) {
    shrink = std::max(1, shrink);
    // Rows and columns that do not fill a whole block are left out: width 101 shrunk by 2 gives
    // 50.
    for (int y = 0; y < other.height() / shrink; ++y)
        for (int x = 0; x < other.width() / shrink; ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < shrink; ++j)
                for (int i = 0; i < shrink; ++i) {
                    const Rgb p = other.At(x * shrink + i, y * shrink + j);
                    r += p.r;
                    g += p.g;
                    b += p.b;
                }
            const int n = shrink * shrink;
            Blend(x0 + x, y0 + y, {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n)});
        }
}

bool Raster::WritePng(const std::filesystem::path& path, std::string& error) const {
    // The last argument is the bytes per row; rows follow each other without padding.
    if (!stbi_write_png(path.string().c_str(), width_, height_, 3, rgb_.data(), width_ * 3)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}
