#pragma once
// Reading a screenshot for what must be on it: the share of a rectangle's pixels near a colour.
#include <cstdlib>

#include "engine/core/Color.h"
#include "engine/render/Image.h"
#include "engine/ui/UIRect.h"

namespace screenshot_testing {

// The share of pixels in `r` (screen pixels, bottom-left origin) within `tolerance` of
// `want` on each channel; 0 for an empty rectangle.
inline float Share(const engine::Image& image, engine::UIRect r, engine::Color32 want, int tolerance = 12) {
    int near = 0, all = 0;
    for (int y = int(r.min.y); y < int(r.max.y); ++y)
        for (int x = int(r.min.x); x < int(r.max.x); ++x, ++all) {
            const engine::Color32 c = image.At(x, y);
            near += std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
                    std::abs(c.b - want.b) <= tolerance;
        }
    return all ? float(near) / float(all) : 0.0f;
}

}  // namespace screenshot_testing
