#pragma once
// The per-instance values of one frame's draws, in draw order, sent to the GPU in one
// buffer: an instanced draw of n objects reads n consecutive entries from where its first
// object's entry lies (see Shader.h for the slots the shaders read them from).
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/render/internal/Gl.h"

namespace engine::gl {

struct Instance {
    glm::mat4 model;
    glm::mat3 normalMatrix;
    float alpha;
};

class InstanceBuffer {
public:
    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    std::vector<Instance> instances;  // filled by the renderer each frame, storage reused
    // Sends `instances` (orphaning last frame's copy); the number of bytes sent.
    size_t Upload();
    // Points the bound vertex array's per-instance slots at the entries from `first` on.
    void Bind(size_t first) const;

private:
    GLuint buffer_ = 0;
};

}  // namespace engine::gl
