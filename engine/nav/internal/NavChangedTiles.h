#pragma once
// Which tiles of a navigation mesh an update must rebuild: every tile whose influence
// (the tile and its build border) meets what changed between two source lists. For a
// source whose triangle list is the same with some vertices moved (a painted ground tile),
// what changed is the box around the moved triangles, before and after; otherwise (added,
// removed, other triangles or area) it is the source's old and new bounds.
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavSource.h"

namespace engine {

// Tiles in row order (z, then x). Sources are matched by id; versions that are equal mean
// unchanged.
std::vector<glm::ivec2> ChangedTiles(const NavBuildSettings& settings, const std::vector<NavSource>& before,
                                     const std::vector<NavSource>& after);

}  // namespace engine
