#pragma once
// SectionMap: the top-down picture of one section template as a designer reviews it: its
// pre-drawn land over the water, obstacles, runners (the leader ringed), enemies and
// carriers, islands, gates with lines to what they wait for, the path to the goal, the
// paint clamp, the reference solution's strokes and the losing lines' strokes. The goal
// (−z) is at the top.
#include <string>

#include "Raster.h"

class Section;

namespace SectionMap {

inline constexpr float kPixelsPerUnit = 8;
inline constexpr float kMinX = -22, kMaxX = 22;  // world x shown
inline constexpr float kMinZ = -52, kMaxZ = 18;  // world z shown; kMinZ at the top
inline constexpr int kLegendHeight = 40;         // pixels below the map for the name and counts

// The picture of `section` (a loaded template prototype), with a legend line under the map;
// `maxHeight` is the paint tuning's (PaintableDef), which sets where land begins.
Raster Draw(const Section& section, float maxHeight);

}  // namespace SectionMap
