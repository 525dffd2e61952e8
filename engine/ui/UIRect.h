#pragma once
// An axis-aligned rectangle: `min` its bottom-left corner, `max` its top-right (y up).
// In canvas units or in screen pixels, as the caller says.
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // min <= p < max on both axes.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    // The point at (0..1, 0..1) across the rectangle.
    glm::vec2 PointAt(glm::vec2 normalized) const { return min + size() * normalized; }
    UIRect Intersect(const UIRect& o) const {
        UIRect r{glm::max(min, o.min), glm::min(max, o.max)};
        r.max = glm::max(r.max, r.min);
        return r;
    }
    friend bool operator==(const UIRect&, const UIRect&) = default;
};

}  // namespace engine
