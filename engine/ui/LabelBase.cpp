#include "engine/ui/LabelBase.h"

#include <cmath>
#include <span>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/internal/GlyphAtlas.h"
#include "engine/ui/internal/TextLayout.h"

ENGINE_REGISTER_TYPE(engine::Label);
ENGINE_REGISTER_TYPE(engine::RichLabel);

namespace engine {

void LabelBase::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    SetVerticesDirty();
}

void LabelBase::BuildMesh(UIMesh& mesh, const UIRect& rect, float pixelsPerUnit) {
    mesh.Clear();
    mesh.texture = {UITexture::Kind::Glyphs};
    // When it must grow, room for eight glyphs more than the text has bytes (with the
    // effect's copies), so that a counter gaining digits does not grow its mesh each time.
    const size_t copies = effect == TextEffect::Outline ? 9 : effect == TextEffect::Shadow ? 2 : 1;
    if (mesh.vertices.capacity() < 4 * copies * text_.size()) {
        mesh.vertices.reserve(4 * copies * (text_.size() + 8));
        mesh.indices.reserve(6 * copies * (text_.size() + 8));
    }
    ui::GlyphAtlas& atlas = GetEngine().Get<UISystem>().glyphs();
    // Kept between layouts, as the layout's own lists are: laying out allocates nothing once
    // they have grown.
    static thread_local std::vector<ui::TextRun> parsed;
    const size_t count = ui::ParseRuns(text_, ReadsMarkup(), font, fontSize, ToColor32(color), atlas, parsed);
    const std::span<const ui::TextRun> runs(parsed.data(), count);
    ui::TextSettings settings{rect, alignment, wrap, lineSpacing, pixelsPerUnit, 1.0f};
    float size = fontSize;
    if (autoSize && fontSize > 0) {
        // The largest whole size that fits, found by halving the range.
        int lo = int(std::ceil(std::max(1.0f, minFontSize))),
            hi = int(std::floor(std::max(maxFontSize, 1.0f)));
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            settings.sizeScale = float(mid) / fontSize;
            if (ui::LayOutText(runs, settings, atlas, nullptr).fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = float(best);
        settings.sizeScale = size / fontSize;
    }
    shownFontSize_ = size;
    ui::TextResult result = ui::LayOutText(runs, settings, atlas, &mesh);
    lineCount_ = result.lines;
    textSize_ = result.size;
    if (effect == TextEffect::None || mesh.vertices.empty()) return;

    // The effect's copies go first, so that the text is drawn over them.
    static thread_local std::vector<glm::vec2> offsets;
    static thread_local UIMesh text;
    offsets.clear();
    if (effect == TextEffect::Shadow) {
        offsets.push_back(effectDistance);
    } else {
        float d = std::abs(effectDistance.x);
        for (glm::vec2 o : {glm::vec2(-1, -1), glm::vec2(0, -1), glm::vec2(1, -1), glm::vec2(-1, 0),
                            glm::vec2(1, 0), glm::vec2(-1, 1), glm::vec2(0, 1), glm::vec2(1, 1)})
            offsets.push_back(o * d);
    }
    Color c = effectColor;
    c.a *= color.a;
    const Color32 shade = ToColor32(c);
    text.vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
    text.indices.assign(mesh.indices.begin(), mesh.indices.end());
    mesh.Clear();
    for (glm::vec2 o : offsets) {
        auto first = uint32_t(mesh.vertices.size());
        for (UIVertex v : text.vertices) {
            v.position += o;
            v.color = shade;
            mesh.vertices.push_back(v);
        }
        for (uint32_t i : text.indices) mesh.indices.push_back(first + i);
    }
    auto first = uint32_t(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), text.vertices.begin(), text.vertices.end());
    for (uint32_t i : text.indices) mesh.indices.push_back(first + i);
}

}  // namespace engine
