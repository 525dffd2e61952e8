/*
 * Loads an atlas's PNG into memory and answers where a named sprite lies in it. OnLoaded decodes
 * the image first because the bounds checks on the sprites need its size; FindUV later uses the
 * same size to turn pixels into texture coordinates.
 */
#include "engine/ui/SpriteAtlas.h"

#include <stb_image.h>

#include "engine/reflect/Assets.h"

ENGINE_REGISTER_TYPE(engine::SpriteAtlas);

namespace engine {

void SpriteAtlas::OnLoaded(ReadContext& ctx) {
    {
        FieldScope scope(ctx, "image");
        if (image.empty() || !ctx.assets) {
            ctx.Error("an atlas needs the path of its PNG under assets/");
            return;
        }
        std::string path = ctx.assets->FullPath(image).string();
        int w = 0, h = 0, channels = 0;
        stbi_set_flip_vertically_on_load_thread(1);  // bottom row first, as Image keeps it
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
        // The flag is the thread's: left on, it would flip every later load on this thread.
        stbi_set_flip_vertically_on_load_thread(0);
        if (!data) {
            ctx.Error("cannot read " + path + " (" + stbi_failure_reason() + ")");
            return;
        }
        pixels_.width = w;
        pixels_.height = h;
        // Four bytes per pixel, since stbi_load was asked for four channels whatever the file
        // holds. The size_t cast comes first so that the product is not computed in int.
        pixels_.rgba.assign(data, data + size_t(w) * h * 4);
        stbi_image_free(data);
    }
    for (size_t i = 0; i < sprites.size(); ++i) {
        const glm::vec4& r = sprites[i].rect;
        if (r.x < 0 || r.y < 0 || r.z <= 0 || r.w <= 0 || r.x + r.z > pixels_.width ||
            r.y + r.w > pixels_.height) {
            FieldScope item(ctx, "sprites[" + std::to_string(i) + "].rect");
            ctx.Error("sprite \"" + sprites[i].name + "\" lies outside the " + std::to_string(pixels_.width) +
                      "x" + std::to_string(pixels_.height) + " image");
        }
    }
}

bool SpriteAtlas::FindUV(std::string_view sprite, UIRect& uv) const {
    for (const SpriteRect& s : sprites) {
        // The first sprite of that name wins. With no match `uv` stays untouched, so UIImage keeps
        // drawing the whole image.
        if (s.name != sprite) continue;
        // In an image 256 high, a sprite at y 0 with height 64 spans 0.75 to 1 vertically.
        glm::vec2 size(float(pixels_.width), float(pixels_.height));
        // Top-left pixel rectangles to bottom-left texture coordinates.
        uv.min = {s.rect.x / size.x, 1.0f - (s.rect.y + s.rect.w) / size.y};
        uv.max = {(s.rect.x + s.rect.z) / size.x, 1.0f - s.rect.y / size.y};
        return true;
    }
    return false;
}

}  // namespace engine
