#pragma once
// A texture atlas: one PNG under assets/ and named rectangles in it, in pixels from its
// top-left corner (as image editors show them):
//   {"type": "SpriteAtlas", "image": "ui/atlas.png",
//    "sprites": [{"name": "coin", "rect": [0, 0, 64, 64]}]}
// The image is read when the atlas loads; a missing image or a sprite outside it fails
// the load with the file and field named.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/reflect/Asset.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Image.h"
#include "engine/ui/UIRect.h"

namespace engine {

struct SpriteRect {
    std::string name;
    glm::vec4 rect{0.0f};  // x, y, width, height in pixels, from the top-left

    template <class R>
    static void Reflect(R& r) {
        r.Field("name", &SpriteRect::name);
        r.Field("rect", &SpriteRect::rect);
    }
};

class SpriteAtlas final : public Asset {
public:
    std::string image;
    std::vector<SpriteRect> sprites;

    template <class R>
    static void Reflect(R& r) {
        r.Field("image", &SpriteAtlas::image);
        r.Field("sprites", &SpriteAtlas::sprites);
    }
    void OnLoaded(ReadContext& ctx) override;

    // Texture coordinates (0..1, bottom-left origin) of the named sprite; false if absent.
    bool FindUV(std::string_view sprite, UIRect& uv) const;
    // The pixels, bottom row first (Image.h).
    const Image& pixels() const { return pixels_; }

private:
    Image pixels_;
};

}  // namespace engine
