#pragma once
// Raster: a small RGB drawing surface for the section previews (rows top first, pixel
// coordinates), with filled shapes, thick lines, text in DejaVu Sans and PNG output.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

class Raster {
public:
    Raster(int width, int height, Rgb fill);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb At(int x, int y) const;
    // Blends `c` over the pixel by `alpha` (0..1); outside the surface nothing happens.
    void Blend(int x, int y, Rgb c, float alpha = 1);

    void FillRect(glm::vec2 lo, glm::vec2 hi, Rgb c, float alpha = 1);
    void Disc(glm::vec2 centre, float radius, Rgb c, float alpha = 1);
    void Ring(glm::vec2 centre, float radius, float thickness, Rgb c);
    void Line(glm::vec2 a, glm::vec2 b, float thickness, Rgb c, float alpha = 1);
    // Dashes of `dash` pixels with gaps as long.
    void DashedLine(glm::vec2 a, glm::vec2 b, float thickness, float dash, Rgb c);
    // Text with its top-left corner at `at`, `pixels` high; returns its width in pixels.
    int Text(glm::vec2 at, const std::string& text, float pixels, Rgb c);
    // Copies `other` with its top-left at (x, y), shrunk by a whole factor (box filter).
    void Paste(const Raster& other, int x, int y, int shrink = 1);

    // False with `error` when the file cannot be written.
    bool WritePng(const std::filesystem::path& path, std::string& error) const;

private:
    int width_, height_;
    std::vector<uint8_t> rgb_;
};
