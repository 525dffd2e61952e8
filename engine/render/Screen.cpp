/*
 * Keeps the screen size at 1 by 1 pixel or more, and fits the insets to that size when the safe
 * area is read rather than when they are set.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

glm::vec4 Screen::safeArea() const {
    auto clampTo = [](float v, float limit) { return std::clamp(v, 0.0f, limit); };
    float w = float(width_), h = float(height_);
    // Right only gets what left leaves: on a width of 100, insets of 80 and 50 become 80 and 20,
    // for a safe width of 0.
    float left = clampTo(insets_.left, w), right = clampTo(insets_.right, w - left);
    float bottom = clampTo(insets_.bottom, h), top = clampTo(insets_.top, h - bottom);
    return {left, bottom, w - left - right, h - bottom - top};
}

}  // namespace engine
