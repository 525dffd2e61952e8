#include "engine/render/Image.h"

#include <stb_image_write.h>

#include <string>

#include "engine/core/FileSystem.h"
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
    // A negative stride starting at the top row hands stb the rows top-down without a copy.
    const int stride = width * 4;
    const uint8_t* topRow = rgba.data() + size_t(height - 1) * stride;
    // Encoded in memory and written by the file system, which says why a write fails (stb's
    // own file writing does not check its writes).
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, topRow, -stride)) {
        Log::Error("Image: could not encode the PNG for '" + path.string() + "'");
        return false;
    }
    if (FileStatus written = FileSystem::WriteAllTextAtomic(path, png); !written) {
        Log::Error("Image: could not write PNG: " + written.error);
        return false;
    }
    return true;
}

}  // namespace engine
