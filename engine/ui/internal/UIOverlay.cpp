/*
 * Draws the frame's batches with OpenGL ES. The first Draw that has batches lets Prepare create
 * the program, buffers and glyph texture; each such Draw then sends waiting glyphs, uploads all
 * vertices and indices, and issues one draw call per batch in order. New glyphs go up before the
 * draw calls because those batches may already use them. The GL context has to be current for
 * Draw, and for the destructor once anything has been created.
 */
#include "engine/ui/internal/UIOverlay.h"

#include "engine/core/Log.h"
#include "engine/render/internal/ShaderProgram.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/internal/GlyphAtlas.h"

namespace engine::ui {
namespace {

// Maps pixels with a bottom-left origin to clip space: x = 200 on a screen 800 wide gives -0.5.
// The locations must agree with the gl::k… constants Draw uses.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform vec2 u_screen;
out vec4 v_color;
out vec2 v_uv;
void main() {
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
    v_color = a_color;
    v_uv = a_uv;
}
)";
// Modes: 0 colour only, 1 glyphs (alpha from the red channel), 2 an RGBA texture.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform int u_mode;
out vec4 fragColor;
void main() {
    vec4 t = texture(u_texture, v_uv);
    if (u_mode == 1) fragColor = vec4(v_color.rgb, v_color.a * t.r);
    else if (u_mode == 2) fragColor = v_color * t;
    else fragColor = v_color;
}
)";

// Leaves the new texture bound. Rows are tightly packed, hence the alignment of 1: the default of
// 4 would misread one-byte pixels at widths not divisible by 4.
GLuint MakeTexture(GLint internalFormat, int w, int h, GLenum format, const void* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
    // There are no mipmaps, and the default minifying filter needs them; without this the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

UIOverlay::UIOverlay(const UIFrame& frame, GlyphAtlas& glyphs, UIStats& stats)
    : frame_(frame), glyphs_(glyphs), stats_(stats) {}

UIOverlay::~UIOverlay() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (white_) glDeleteTextures(1, &white_);
    if (glyphTexture_) glDeleteTextures(1, &glyphTexture_);
    // An atlas without pixels is stored under the id of white_, already deleted above; GL ignores
    // names that no longer exist.
    for (auto& [atlas, id] : atlases_) glDeleteTextures(1, &id);
}

// Creates the GL objects once. A failed build is remembered, so it is neither tried nor logged
// again on later frames.
bool UIOverlay::Prepare() {
    if (program_) return true;
    if (failed_) return false;
    std::string error;
    program_ = gl::ShaderProgram::Build(kVertex, kFragment, error);
    if (!program_) {
        failed_ = true;
        Log::Error("UI: the UI shader does not compile: " + error + "; the UI is not drawn");
        return false;
    }
    screen_ = program_->Location("u_screen");
    mode_ = program_->Location("u_mode");
    sampler_ = program_->Location("u_texture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    const uint8_t white[4] = {255, 255, 255, 255};
    // Bound for colour-only batches, whose shader mode ignores the sample.
    white_ = MakeTexture(GL_RGBA8, 1, 1, GL_RGBA, white);
    // The atlas as it is now in one upload; every glyph added later goes on its own.
    glyphTexture_ = MakeTexture(GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, GL_RED, glyphs_.pixels().data());
    // The full upload already contains these glyphs, so SendGlyphs would only send them again.
    glyphs_.Pending().clear();
    return true;
}

void UIOverlay::SendGlyphs() {
    std::vector<AtlasGlyph>& pending = glyphs_.Pending();
    if (pending.empty()) return;
    glBindTexture(GL_TEXTURE_2D, glyphTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A glyph's rows lie kSize bytes apart in the atlas image; without this GL would take them as
    // adjacent. A glyph at (2, 3) starts at byte 3 × 2048 + 2 = 6146.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, GlyphAtlas::kSize);
    for (const AtlasGlyph& g : pending) {
        const uint8_t* at = glyphs_.pixels().data() + size_t(g.position.y) * GlyphAtlas::kSize + g.position.x;
        glTexSubImage2D(GL_TEXTURE_2D, 0, g.position.x, g.position.y, g.size.x, g.size.y, GL_RED,
                        GL_UNSIGNED_BYTE, at);
        ++stats_.glyphUploads;
    }
    // Back to the default, or a later MakeTexture would read its image with the atlas's row
    // length.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    pending.clear();
}

// A sprite atlas is uploaded when a batch first uses it and then found by its address, so its
// pixels must be final by that time.
GLuint UIOverlay::Texture(const UITexture& texture) {
    switch (texture.kind) {
        case UITexture::Kind::White:
            return white_;
        case UITexture::Kind::Glyphs:
            return glyphTexture_;
        case UITexture::Kind::Atlas: {
            auto it = atlases_.find(texture.atlas);
            if (it != atlases_.end()) return it->second;
            const Image& px = texture.atlas->pixels();
            GLuint id = px.Empty() ? 0 : MakeTexture(GL_RGBA8, px.width, px.height, GL_RGBA, px.rgba.data());
            // An empty image maps to the white texture, so its quads show their plain vertex
            // colour.
            atlases_[texture.atlas] = id ? id : white_;
            return id ? id : white_;
        }
    }
    return white_;
}

void UIOverlay::Draw(glm::ivec2 frameSize) {
    if (frame_.batches.empty() || !Prepare()) return;
    SendGlyphs();
    // Bound first, because the vertex array records the attribute pointers and the index buffer
    // binding set below.
    glBindVertexArray(vao_);
    gl::Refill(GL_ARRAY_BUFFER, vbo_, frame_.vertices.size() * sizeof(FrameVertex), frame_.vertices.data(),
               GL_STREAM_DRAW);
    const auto stride = GLsizei(sizeof(FrameVertex));
    glVertexAttribPointer(gl::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(FrameVertex, position)));
    glEnableVertexAttribArray(gl::kPosition);
    glVertexAttribPointer(gl::kUV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(FrameVertex, uv)));
    glEnableVertexAttribArray(gl::kUV);
    // GL_TRUE scales the colour bytes from 0–255 to 0–1 for the shader.
    glVertexAttribPointer(gl::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(FrameVertex, color)));
    glEnableVertexAttribArray(gl::kColor);
    gl::Refill(GL_ELEMENT_ARRAY_BUFFER, ebo_, frame_.indices.size() * sizeof(uint32_t), frame_.indices.data(),
               GL_STREAM_DRAW);

    glUseProgram(program_->id());
    glUniform2f(screen_, float(frameSize.x), float(frameSize.y));
    glUniform1i(sampler_, 0);
    // Texture may create and bind a texture during the loop, so unit 0, which the sampler reads,
    // must be active before it.
    glActiveTexture(GL_TEXTURE0);
    // Batch order alone decides what is on top, so depth must not reject later batches.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing 0.5 over 1 gives
    // 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const FrameBatch& b : frame_.batches) {
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounds outwards so that partly covered edge pixels stay: 10.3 to 20.6 becomes 10 to
            // 21. An inverted clip becomes size 0, as glScissor rejects negative sizes and would
            // keep the previous box.
            glm::ivec2 lo = glm::ivec2(glm::floor(b.clip.min)), hi = glm::ivec2(glm::ceil(b.clip.max));
            glScissor(lo.x, lo.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, Texture(b.texture));
        glUniform1i(mode_, b.texture.kind == UITexture::Kind::Glyphs  ? 1
                           : b.texture.kind == UITexture::Kind::Atlas ? 2
                                                                      : 0);
        // The offset is in bytes: firstIndex 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(b.firstIndex) * sizeof(uint32_t)));
    }
    // A scissor left on would also limit the next glClear, so it is switched off whatever the last
    // batch used.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine::ui
