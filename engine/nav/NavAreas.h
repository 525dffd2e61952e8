#pragma once
// Navigation areas: each polygon of a navigation mesh carries one area index (0..31), and
// queries take a mask of the areas they may cross (bit i for area i). The project's areas
// are fixed: "Walkable" (0) and "Not Walkable" (1); geometry marked "Not Walkable" blocks
// like any obstacle but makes no polygons.
#include <cstdint>
#include <string_view>

namespace engine {

struct NavAreas {
    static constexpr int kWalkable = 0;
    static constexpr int kNotWalkable = 1;
    static constexpr int kCount = 2;
    static constexpr uint32_t kAllAreas = 0xffffffffu;

    // Area index by name ("Walkable", "Not Walkable"), or -1 for an unknown name.
    static int FromName(std::string_view name);
    // "" for an index that names no area.
    static std::string_view Name(int area);
    // The mask bit of one area; 0 for an index outside 0..31.
    static uint32_t ToMask(int area) { return area >= 0 && area < 32 ? (1u << area) : 0u; }
};

}  // namespace engine
