/*
 * Draws the live particles of a list of systems in a single indexed call, as soft round sprites
 * turned to the camera. Draw counts the particles, builds the shader and buffers the first time
 * there is one to show, writes four world-space vertices per particle on the CPU, and sends them
 * all again on each call. Grow keeps the index buffer large enough. Blending and depth state stay
 * as the caller set them, and sprites are drawn in list order, unsorted.
 */
#include "engine/render/internal/ParticleBatch.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/internal/ShaderProgram.h"

namespace engine::gl {
namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_viewProjection;
out vec4 v_color;
out vec2 v_corner;
void main() {
    v_color = a_color;
    v_corner = a_uv;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";
// v_corner runs from -1 to 1 across the quad, so its length is the distance from the centre: full
// alpha up to 0.55, fading to nothing at 1. The quad's corners, at about 1.41, are discarded.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
in vec2 v_corner;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.55, 1.0, length(v_corner));
    if (edge <= 0.0) discard;
    fragColor = vec4(v_color.rgb, v_color.a * edge);
}
)";

}  // namespace

ParticleBatch::ParticleBatch() = default;

// The ids stay 0 until the first sprite is drawn; once they are set, the GL context must still be
// current here.
ParticleBatch::~ParticleBatch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
}

int ParticleBatch::Draw(const std::vector<const ParticleSystem*>& systems, const glm::mat4& viewProjection,
                        const glm::vec3& cameraRight, const glm::vec3& cameraUp) {
    if (failed_) return 0;
    size_t sprites = 0;
    for (const ParticleSystem* system : systems) sprites += system->particles().size();
    if (sprites == 0) return 0;
    if (!program_) {
        std::string error;
        program_ = ShaderProgram::Build(kVertex, kFragment, error);
        if (!program_) {
            // Remembered so that a failed build is logged once and not tried again every frame.
            failed_ = true;
            Log::Error("Renderer: the particle shader does not compile: " + error);
            return 0;
        }
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
    }
    // Bound before Grow, because the vertex array records the index buffer binding made there.
    glBindVertexArray(vao_);
    if (sprites > capacity_) Grow(sprites);
    vertices_.clear();
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const ParticleSystem* system : systems) {
        const glm::mat4& toWorld = system->transform()->localToWorldMatrix();
        for (const Particle& p : system->particles()) {
            // Only the centre goes through the transform; a particle's size is in world units and
            // ignores the object's scale.
            glm::vec3 centre =
                system->worldSpace ? p.position : glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
            float half = p.size * 0.5f;
            Vertex v{};
            v.color = ToColor32(p.color);
            for (const glm::vec2& c : corners) {
                v.position = centre + (cameraRight * c.x + cameraUp * c.y) * half;
                v.corner = c;
                vertices_.push_back(v);
            }
        }
    }
    Refill(GL_ARRAY_BUFFER, vbo_, vertices_.size() * sizeof(Vertex), vertices_.data(), GL_STREAM_DRAW);
    // Attribute pointers capture the buffer bound to GL_ARRAY_BUFFER, so this relies on Refill
    // leaving vbo_ bound.
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, corner)));
    glEnableVertexAttribArray(kUV);
    glUseProgram(program_->id());
    glUniformMatrix4fv(program_->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glDisable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, GLsizei(sprites * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return int(sprites);
}

void ParticleBatch::Grow(size_t sprites) {
    // At least doubling keeps regrowth rare: with room for 1000, a need for 1001 makes room for
    // 2000 or more.
    capacity_ = std::max({sprites, capacity_ * 2, kFirstSprites});
    vertices_.reserve(capacity_ * 4);
    // The index pattern never changes: it is sent again only when the room grows.
    indices_.resize(capacity_ * 6);
    for (uint32_t s = 0; s < uint32_t(capacity_); ++s) {
        // Two triangles share the diagonal 0-2; sprite 1 gets 4, 5, 6, 4, 6, 7.
        const uint32_t corner[6] = {0, 1, 2, 0, 2, 3};
        for (uint32_t k = 0; k < 6; ++k) indices_[size_t(s) * 6 + k] = s * 4 + corner[k];
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STATIC_DRAW);
}

}  // namespace engine::gl
