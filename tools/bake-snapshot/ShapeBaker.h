#pragma once
// ShapeBaker: paints authored shapes onto a fresh tiled ground with the game's own dabs and
// captures the result as a ground snapshot.
//
// Shapes file (JSON; positions are world [x, z], lengths in world units):
//   {"paintableDef": "ground/paintable.json",   tuning asset (default shown)
//    "tile": "ground/tile.json",                tile template (default shown)
//    "tileSize": 10, "resolution": 5,           the ground's grid (defaults shown)
//    "shapes": [
//      {"disc": [x, z], "radius": r},                              one dab
//      {"stroke": [[x, z], ...], "radius": r, "spacing": s},       dabs every s along the polyline (default
//      0.5)
//      {"rectangle": [[x0, z0], [x1, z1]], "spacing": s},          a lattice of dabs of radius 0.75 s
//      (default 1)
//      ... any shape may add "erase": true to lower the land instead]}
// Each dab also spreads the tuning's soft band (bridgeWidthSmooth) around it.
#include <string>

#include "engine/reflect/TypeInfo.h"

namespace ShapeBaker {
// The snapshot asset's JSON, or false with `error` saying what in the shapes file is wrong.
bool Bake(const engine::Json& shapes, engine::Json& snapshot, std::string& error, int& paintedTiles);
}  // namespace ShapeBaker
