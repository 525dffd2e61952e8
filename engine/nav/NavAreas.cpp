/*
 * Translates between area indices and names through one table, whose order has to match kWalkable
 * and kNotWalkable; names match exactly, including case.
 */
#include "engine/nav/NavAreas.h"

namespace engine {
namespace {
constexpr std::string_view kNames[NavAreas::kCount] = {"Walkable", "Not Walkable"};
}

int NavAreas::FromName(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (kNames[i] == name) return i;
    return -1;
}

std::string_view NavAreas::Name(int area) {
    return area >= 0 && area < kCount ? kNames[area] : std::string_view();
}

}  // namespace engine
