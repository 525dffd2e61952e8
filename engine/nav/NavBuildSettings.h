#pragma once
// How a tiled navigation mesh is built: the agent it is for, the voxel grid it is built on
// and the world-space box it covers. Lengths in world units, angles in degrees. The mesh is
// a grid of square tiles of `tileSize` cells starting at the box's lower corner; geometry
// outside the box (below its lower face included) stays out of the mesh.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"

namespace engine {

struct NavBuildSettings {
    float agentRadius = 0.5f;    // the mesh keeps this far from walls and edges
    float agentHeight = 2.0f;    // free space needed above a walkable surface
    float agentSlope = 45.0f;    // steepest walkable slope, degrees in [0, 90)
    float agentClimb = 0.4f;     // highest step walked over
    float cellSize = 0.2f;       // voxel width (x and z)
    float cellHeight = 0.1f;     // voxel height (y)
    int tileSize = 50;           // cells along each side of a tile, 8..1024
    float minRegionArea = 2.0f;  // smaller isolated walkable patches are dropped, world units²
    Bounds bounds{glm::vec3(0.0f), glm::vec3(5.0f)};

    bool operator==(const NavBuildSettings& o) const;

    // False (with the reason) when the values cannot make a mesh.
    bool Validate(std::string& error) const;

    float TileWorldSize() const { return cellSize * static_cast<float>(tileSize); }
    int TilesX() const;
    int TilesZ() const;
    // Cells added around a tile while building it, so that edges match its neighbours.
    int BorderCells() const;
    // The tile's own square (x, z), over the full height of the bounds.
    Bounds TileBounds(int x, int z) const;
    // The tile's square widened by its border: geometry in here shapes the tile.
    Bounds TileInfluence(int x, int z) const;
};

}  // namespace engine
