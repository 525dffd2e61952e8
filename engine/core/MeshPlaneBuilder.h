#pragma once
// Builds flat grid meshes lying in the local x–z plane at height 0.
#include <memory>

namespace engine {

class Mesh;

class MeshPlaneBuilder {
public:
    // A dynamic mesh named "Procedural Grid" of xSize × ySize quads spanning xLength × yLength
    // local units from the origin: vertex i·(xSize+1)+j at (xLength/xSize·j, 0, yLength/ySize·i),
    // each quad split into (v, v+xSize+1, v+1) and (v+1, v+xSize+1, v+xSize+2). Square cells on a
    // square grid also get the mesh's grid description. Sizes below 1 give nullptr (logged).
    static std::shared_ptr<Mesh> CreatePlane(int xSize, int ySize, float xLength, float yLength);
};

}  // namespace engine
