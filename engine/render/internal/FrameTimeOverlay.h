#pragma once
// The debug frame-time readout: "16.7 ms" in the top-left corner of the frame, drawn with
// stb_easy_font's built-in glyphs (no font file, no texture).
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/internal/Gl.h"

namespace engine::gl {

class ShaderProgram;

class FrameTimeOverlay {
public:
    FrameTimeOverlay();
    ~FrameTimeOverlay();
    // Draws into the bound framebuffer of `size` pixels.
    void Draw(float frameTimeMs, glm::ivec2 size);

private:
    std::unique_ptr<ShaderProgram> program_;
    bool failed_ = false;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::vector<char> quads_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine::gl
