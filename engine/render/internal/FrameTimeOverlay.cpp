/*
 * Draws a short text as plain coloured triangles over the bound framebuffer. The first Draw builds
 * the shader and the GL objects, so it needs a current context; a failed build is remembered and
 * later calls return at once. Each call then turns the text into quads on the CPU, indexes them as
 * triangles, refills both buffers and issues one draw. It leaves depth testing on, face culling
 * off, and no vertex array or program bound.
 */
#include "engine/render/internal/FrameTimeOverlay.h"

#include <cstdio>

// stb_easy_font is a header of static functions, some of which go unused here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

#include "engine/core/Log.h"
#include "engine/render/internal/ShaderProgram.h"

namespace engine::gl {
namespace {

// Text positions run y down from the top-left corner, so y is flipped on the way to clip space.
// The text's origin lands 8 pixels in: on a screen 800 wide, x is 8 / 800 * 2 - 1 = -0.98.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
uniform float u_scale;
out vec4 v_color;
void main() {
    vec2 p = a_position.xy * u_scale + vec2(8.0, 8.0);
    gl_Position = vec4(p.x / u_screen.x * 2.0 - 1.0, 1.0 - p.y / u_screen.y * 2.0, 0.0, 1.0);
    v_color = a_color;
}
)";
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 fragColor;
void main() { fragColor = v_color; }
)";

constexpr int kBytesPerVertex = 16;  // stb_easy_font: x, y, z floats and 4 colour bytes

}  // namespace

FrameTimeOverlay::FrameTimeOverlay() = default;

// The names stay 0 if Draw never got as far as creating them; otherwise the context must still be
// current here.
FrameTimeOverlay::~FrameTimeOverlay() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
}

void FrameTimeOverlay::Draw(float frameTimeMs, glm::ivec2 size) {
    if (failed_) return;
    // A built program also means the vertex array and buffers exist, as they are created right
    // after it.
    if (!program_) {
        std::string error;
        program_ = ShaderProgram::Build(kVertex, kFragment, error);
        if (!program_) {
            failed_ = true;
            Log::Error("Renderer: the frame-time readout's shader does not compile: " + error);
            return;
        }
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", double(frameTimeMs));
    // Room for 64 quads of 4 vertices at 16 bytes each. stb_easy_font stops when the buffer is
    // full, so a longer text would lose strokes rather than write past the end.
    quads_.resize(4096);
    unsigned char white[4] = {255, 255, 255, 255};
    int quadCount = stb_easy_font_print(0, 0, text, white, quads_.data(), int(quads_.size()));
    indices_.clear();
    // Each quad becomes two triangles sharing a diagonal: quad 1 owns vertices 4 to 7 and gives 4,
    // 5, 6 and 4, 6, 7.
    for (uint32_t q = 0; q < uint32_t(quadCount); ++q)
        for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(q * 4 + corner);

    glBindVertexArray(vao_);
    Refill(GL_ARRAY_BUFFER, vbo_, size_t(quadCount) * 4 * kBytesPerVertex, quads_.data(), GL_STREAM_DRAW);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, kBytesPerVertex, nullptr);
    glEnableVertexAttribArray(kPosition);
    // The colour follows three 4-byte floats, hence offset 12; normalising turns a byte of 255
    // into 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kBytesPerVertex, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(kColor);
    // The vertex array records this element buffer binding, so it must still be bound here for the
    // draw to find the indices.
    Refill(GL_ELEMENT_ARRAY_BUFFER, ebo_, indices_.size() * sizeof(uint32_t), indices_.data(),
           GL_STREAM_DRAW);

    glUseProgram(program_->id());
    glUniform2f(program_->Location("u_screen"), float(size.x), float(size.y));
    glUniform1f(program_->Location("u_scale"), size.y >= 1200 ? 3.0f : 2.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine::gl
