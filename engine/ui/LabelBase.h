#pragma once
// What the two label kinds share: a UTF-8 string laid out in the element's rectangle with
// one font, a size in canvas units, an alignment, wrapping at spaces (or anywhere within
// a word too long for a line), auto-size (the largest size from maxFontSize down to
// minFontSize at which the text fits), line spacing and an outline or drop shadow.
// Glyphs come from the UI's glyph atlas (DejaVu Sans; "DejaVuSans-Bold" for bold), laid
// out by HarfBuzz; a glyph missing from the font shows the font's own missing glyph.
// The layout is redone only when the text, a setting, the rectangle or the canvas scale
// changes.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Stored as integers in data: 0..8, rows top to bottom, columns left to right.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class TextEffect { None = 0, Outline = 1, Shadow = 2 };
ENGINE_ENUM_VALUES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                   LowerLeft, LowerCenter, LowerRight);
ENGINE_ENUM_VALUES(TextEffect, None, Outline, Shadow);

class LabelBase : public Graphic {
public:
    std::string font = "DejaVuSans";  // a font file stem of the system's DejaVu folder
    float fontSize = 48.0f;           // canvas units, the height of a line before spacing
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool autoSize = false;
    float minFontSize = 12.0f;
    float maxFontSize = 96.0f;
    float lineSpacing = 1.0f;
    TextEffect effect = TextEffect::None;
    Color effectColor{0, 0, 0, 1};
    glm::vec2 effectDistance{3.0f, -3.0f};  // canvas units; an outline uses its x in every direction

    template <class R>
    static void Reflect(R& r) {
        Graphic::Reflect(r);
        r.Field("text", &LabelBase::text_);
        r.Field("font", &LabelBase::font);
        r.Field("fontSize", &LabelBase::fontSize);
        r.Field("alignment", &LabelBase::alignment);
        r.Field("wrap", &LabelBase::wrap);
        r.Field("autoSize", &LabelBase::autoSize);
        r.Field("minFontSize", &LabelBase::minFontSize);
        r.Field("maxFontSize", &LabelBase::maxFontSize);
        r.Field("lineSpacing", &LabelBase::lineSpacing);
        r.Field("effect", &LabelBase::effect);
        r.Field("effectColor", &LabelBase::effectColor);
        r.Field("effectDistance", &LabelBase::effectDistance);
    }

    const std::string& text() const { return text_; }
    // Invalid UTF-8 bytes show as U+FFFD. Setting the same text again does nothing.
    void SetText(std::string_view text);

    // After the last layout: the size used (auto-size picks it), the lines, and the
    // extent of the laid-out text in canvas units.
    float shownFontSize() const { return shownFontSize_; }
    int lineCount() const { return lineCount_; }
    glm::vec2 textSize() const { return textSize_; }

    // Changing a setting field in code: call this so that the text is laid out again.
    void SetLayoutDirty() { SetVerticesDirty(); }

    void BuildMesh(UIMesh& mesh, const UIRect& rect, float pixelsPerUnit) override;

protected:
    // Whether markup (<b>, <color=#rrggbb[aa]>, <size=N>) is read or shown as typed.
    virtual bool ReadsMarkup() const = 0;

private:
    std::string text_;
    float shownFontSize_ = 0.0f;
    int lineCount_ = 0;
    glm::vec2 textSize_{0.0f};
};

}  // namespace engine
