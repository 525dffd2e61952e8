#pragma once
// Mesh data: positions, normals, 32-bit vertex colours, a first (2D) and second (3D)
// texture-coordinate channel, triangles and bounds. A dynamic mesh is edited often; each
// channel keeps a change flag so that the renderer sends only what changed.
// Not a scene object: owners hold it by shared_ptr and it dies with the last owner.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"

namespace engine {

enum MeshChannel : uint32_t {
    kMeshPositions = 1 << 0,
    kMeshNormals = 1 << 1,
    kMeshColors = 1 << 2,
    kMeshUV = 1 << 3,
    kMeshUV2 = 1 << 4,
    kMeshTriangles = 1 << 5,
    kMeshAll = 0x3f,
};

// Layout of a regular grid mesh, set by plane builders: for n = cellsPerSide, vertex
// i·(n+1)+j sits at local (x0 + j·spacing, y, z0 + i·spacing), (x0, z0) being vertex 0, and
// each quad is split into triangles (v, v+n+1, v+1) and (v+1, v+n+1, v+n+2). Mesh colliders
// read such a mesh as a heightfield; reset it before editing anything but the heights.
struct MeshGrid {
    int cellsPerSide = 0;  // 0: not a grid
    float spacing = 0.0f;
    bool IsSet() const { return cellsPerSide > 0 && spacing > 0.0f; }
};

class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<Color32> colors32;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec3> uv2;  // texture-coordinate channel 1, three floats a vertex
    std::vector<uint32_t> triangles;
    Bounds bounds;
    bool dynamic = false;  // hint: edited often, uploaded to a streaming buffer
    MeshGrid grid;

    int vertexCount() const { return static_cast<int>(vertices.size()); }

    // Call after editing a channel in place; the renderer uploads flagged channels once.
    void MarkChanged(uint32_t channels) {
        changed_ |= channels;
        ++version_;
    }
    uint32_t ChangedChannels() const { return changed_; }
    void ClearChanged() { changed_ = 0; }
    uint64_t Version() const { return version_; }

    void RecalculateBounds();
    // Area-weighted vertex normals from the triangles.
    void RecalculateNormals();

private:
    uint32_t changed_ = kMeshAll;
    uint64_t version_ = 1;
};

}  // namespace engine
