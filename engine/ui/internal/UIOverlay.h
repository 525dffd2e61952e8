#pragma once
// Draws the UI's frame geometry over the scene (for the UI's .cpp files only): one
// program, the glyph atlas as an alpha texture that receives each new glyph once, and a
// texture per sprite atlas, made on first use.
#include <memory>
#include <unordered_map>

#include "engine/render/RenderOverlay.h"
#include "engine/render/internal/Gl.h"
#include "engine/ui/internal/UIFrame.h"

namespace engine {
class SpriteAtlas;
struct UIStats;
namespace gl {
class ShaderProgram;
}
}  // namespace engine

namespace engine::ui {

class GlyphAtlas;

class UIOverlay final : public RenderOverlay {
public:
    // The three are the UI's and outlive every Draw; the destructor does not touch them.
    UIOverlay(const UIFrame& frame, GlyphAtlas& glyphs, UIStats& stats);
    ~UIOverlay() override;
    void Draw(glm::ivec2 frameSize) override;

private:
    bool Prepare();
    GLuint Texture(const UITexture& texture);
    void SendGlyphs();

    const UIFrame& frame_;
    GlyphAtlas& glyphs_;
    UIStats& stats_;
    std::unique_ptr<gl::ShaderProgram> program_;
    bool failed_ = false;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, white_ = 0, glyphTexture_ = 0;
    GLint screen_ = -1, mode_ = -1, sampler_ = -1;
    std::unordered_map<const SpriteAtlas*, GLuint> atlases_;
};

}  // namespace engine::ui
