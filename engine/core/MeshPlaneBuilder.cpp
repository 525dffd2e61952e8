/*
 * Checks the sizes, lays out vertices row by row along z, writes six indices a quad and then
 * computes the bounds. Normals, colours and texture coordinates stay empty for the caller to fill.
 */
#include "engine/core/MeshPlaneBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"

namespace engine {

std::shared_ptr<Mesh> MeshPlaneBuilder::CreatePlane(int xSize, int ySize, float xLength, float yLength) {
    if (xSize < 1 || ySize < 1 || !std::isfinite(xLength) || !std::isfinite(yLength)) {
        Log::Error("MeshPlaneBuilder.CreatePlane: cannot build a grid of " + std::to_string(xSize) + " x " +
                   std::to_string(ySize) + " quads over " + std::to_string(xLength) + " x " +
                   std::to_string(yLength) + " units");
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Procedural Grid";
    // A row of quads has one more vertex than it has quads.
    const int w = xSize + 1;
    const float dx = xLength / xSize;
    const float dz = yLength / ySize;
    mesh->vertices.resize(static_cast<size_t>(w) * (ySize + 1));
    for (int i = 0; i <= ySize; ++i)
        for (int j = 0; j <= xSize; ++j) mesh->vertices[i * w + j] = glm::vec3(dx * j, 0.0f, dz * i);
    mesh->dynamic = true;

    mesh->triangles.resize(static_cast<size_t>(xSize) * ySize * 6);
    uint32_t* t = mesh->triangles.data();
    for (int i = 0; i < ySize; ++i)
        for (int j = 0; j < xSize; ++j) {
            // With 2 x 2 quads w is 3, so the quad at i = 1, j = 0 has v = 3 and gives (3, 6, 4)
            // and (4, 6, 7).
            const uint32_t v = static_cast<uint32_t>(i * w + j);
            const uint32_t row = static_cast<uint32_t>(w);
            *t++ = v;
            *t++ = v + row;
            *t++ = v + 1;
            *t++ = v + 1;
            *t++ = v + row;
            *t++ = v + row + 1;
        }
    mesh->RecalculateBounds();
    // Zero and negative lengths pass the check at the top but get no grid description. For
    // example, 10 x 10 quads over 5 x 5 units give {10, 0.5}.
    if (xSize == ySize && dx == dz && dx > 0.0f) mesh->grid = {xSize, dx};
    mesh->MarkChanged(kMeshAll);
    return mesh;
}

}  // namespace engine
