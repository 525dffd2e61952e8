#pragma once
// Colours: Color with float channels 0..1, Color32 with byte channels 0..255.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    glm::vec4 ToVec4() const { return {r, g, b, a}; }
};

// Rounds each channel of c × 255 to the nearest byte, as an engine colour conversion does.
inline Color32 ToColor32(const Color& c) {
    auto b = [](float v) {
        float x = std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f);
        return static_cast<uint8_t>(x);
    };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
inline Color ToColor(const Color32& c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

}  // namespace engine
