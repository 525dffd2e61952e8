#pragma once
// An RGBA image in memory, 8 bits a channel, rows stored bottom-up so that At(x, y) uses
// screen coordinates (origin bottom-left, y up). Read back from the renderer, written
// out as PNG.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width × height × 4 bytes

    bool Empty() const { return width <= 0 || height <= 0; }
    // Coordinates outside the image read as transparent black.
    Color32 At(int x, int y) const;
    // Writes a PNG (top row first, as image files expect); false after logging why.
    bool WritePng(const std::filesystem::path& path) const;
};

}  // namespace engine
