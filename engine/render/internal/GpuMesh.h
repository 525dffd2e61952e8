#pragma once
// The GPU copy of one Mesh: a vertex array with one buffer per channel, so that a change
// to one channel re-sends only that channel.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/render/internal/Gl.h"

namespace engine {
class Mesh;
}

namespace engine::gl {

class InstanceBuffer;

struct UploadCounts {
    int meshes = 0;
    int channels = 0;
    size_t bytes = 0;
};

class GpuMesh {
public:
    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Sends the channels flagged in `channels` (every channel when the vertex or index
    // count changed). Each buffer is orphaned before it is refilled, so the GPU can keep
    // reading last frame's copy while the new one is written. A channel whose length does
    // not match the vertex count is left out (its default is used); triangles that index
    // past the vertices make the mesh undrawable until fixed. `problem` says what was wrong.
    void Upload(const Mesh& mesh, uint32_t channels, UploadCounts& counts, std::string& problem);
    bool Drawable() const { return drawable_; }
    // Channels present on the GPU (MeshChannel bits).
    uint32_t Present() const { return present_; }
    void Draw() const;
    // Draws `count` copies, each placed by its entry of `instances` from `first` on.
    void DrawInstanced(const InstanceBuffer& instances, size_t first, int count) const;

    std::weak_ptr<const Mesh> owner;

private:
    GLuint vao_ = 0;
    GLuint buffers_[kAttributeCount] = {};
    GLuint indexBuffer_ = 0;
    int vertexCount_ = -1;
    int indexCount_ = -1;
    uint32_t present_ = 0;
    bool drawable_ = false;
    bool dynamic_ = false;
};

}  // namespace engine::gl
