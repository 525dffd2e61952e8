#include "engine/render/Image.h"

#include <stb_image_write.h>

#include <system_error>

#include "engine/core/Log.h"

namespace engine {

Color32 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool Image::WritePng(const std::filesystem::path& path) const {
    if (Empty() || rgba.size() != size_t(width) * height * 4) {
        Log::Error("Image: nothing to write to '" + path.string() + "' (the image is empty)");
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // A negative stride starting at the top row hands stb the rows top-down without a copy.
    const int stride = width * 4;
    const uint8_t* topRow = rgba.data() + size_t(height - 1) * stride;
    if (!stbi_write_png(path.string().c_str(), width, height, 4, topRow, -stride)) {
        Log::Error("Image: could not write PNG '" + path.string() + "'" +
                   (ec ? " (" + ec.message() + ")" : std::string()));
        return false;
    }
    return true;
}

}  // namespace engine
