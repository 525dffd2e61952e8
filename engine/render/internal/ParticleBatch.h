#pragma once
// Draws every live particle of the frame as a camera-facing soft round sprite: one
// streaming buffer refilled (orphaned) each frame and one draw call, blended over the scene
// without writing depth.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/internal/Gl.h"

namespace engine {
class ParticleSystem;
}

namespace engine::gl {

class ShaderProgram;

class ParticleBatch {
public:
    ParticleBatch();
    ~ParticleBatch();
    // The number of particles drawn.
    int Draw(const std::vector<const ParticleSystem*>& systems, const glm::mat4& viewProjection,
             const glm::vec3& cameraRight, const glm::vec3& cameraUp);

private:
    struct Vertex {
        glm::vec3 position;
        Color32 color;
        glm::vec2 corner;  // −1..1 across the sprite
    };
    // Room for `sprites` or more in the vertex list and the index buffer (with the VAO bound).
    void Grow(size_t sprites);
    // The room made before the first draw: enough for the effects of a busy frame, so that
    // play does not grow the lists step by step.
    static constexpr size_t kFirstSprites = 1024;

    std::unique_ptr<ShaderProgram> program_;
    bool failed_ = false;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    size_t capacity_ = 0;  // sprites the index buffer and the vertex list have room for
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine::gl
