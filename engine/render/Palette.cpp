/*
 * Converts an sRGB colour to CIE L* by linearising each channel, weighting them into luminance and
 * mapping that to lightness; alpha is ignored.
 */
#include "engine/render/Palette.h"

#include <cmath>

namespace engine::Palette {

float Lightness(Color32 c) {
    auto linear = [](uint8_t v) {
        float s = float(v) / 255.0f;
        return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    float y = 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    // The two branches meet at L* 8; luminance 1 gives 116 - 16 = 100.
    return y > 216.0f / 24389.0f ? 116.0f * std::cbrt(y) - 16.0f : y * 24389.0f / 27.0f;
}

}  // namespace engine::Palette
