/*
 * Lays out labels on a 1080 × 1920 canvas and checks line counts, text sizes, glyph quads and
 * vertex positions, without looking at a drawn picture. A test sets a label's fields, runs
 * UISystem::Rebuild(), often through Quads(), and then reads the label or its cached mesh. Where
 * alignment or a font size field changes after a layout, the test calls SetLayoutDirty() first;
 * new text, a move or a new size goes straight to Rebuild(). The meshRebuilds counter covers the
 * latest Rebuild() alone, so it is read before the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/internal/GlyphAtlas.h"

namespace {

struct LabelTest : ::testing::Test {
    engine::Engine engine;
    // Uses engine, and members are initialised in the order they are declared, so engine has to
    // stay above it.
    engine::GameObject* root = ui_test::MakeCanvas(engine)->gameObject();

    // L is the label class to add. The rectangle is in canvas units from the bottom-left corner,
    // and callers set wrap or autoSize on the returned label before the first Quads().
    template <class L>
    L* AddLabel(engine::UIRect rect, const std::string& text, float size = 48) {
        auto* label = ui_test::AddElement(root, "Label", rect)->AddComponent<L>();
        label->fontSize = size;
        label->SetText(text);
        return label;
    }
    // Lays the label out as a frame would; returns its glyph quads.
    size_t Quads(engine::LabelBase* label) {
        engine.Get<engine::UISystem>().Rebuild();
        // A glyph quad has four vertices, so 24 vertices mean 6 visible glyphs; spaces add none.
        return label->CachedMesh().vertices.size() / 4;
    }
};

TEST_F(LabelTest, TheShippedFontHasEveryLetterOfTheLatinGreekAndCyrillicSamples) {
    engine::ui::GlyphAtlas& atlas = engine.Get<engine::UISystem>().glyphs();
    int font = atlas.Font("DejaVuSans");
    ASSERT_GE(font, 0);
    std::vector<engine::ui::ShapedGlyph> glyphs;
    for (const char* text : {"Café déjà-vu, ça mûrit; Größe; ¡Año! ¿Qué?; Coração", "Καλημέρα, ψυχή άγιος",
                             "Привет, ёжик! Щука", "€ ▶"}) {
        SCOPED_TRACE(text);
        atlas.Shape(font, 32, text, glyphs);
        EXPECT_FALSE(glyphs.empty());
        // Glyph 0 is what a font gives for a character it lacks. The cluster locates that
        // character in the text as a byte offset, not a letter count.
        for (const auto& g : glyphs) EXPECT_NE(g.glyph, 0u) << "no glyph at byte " << g.cluster;
    }
    EXPECT_EQ(atlas.Font("NoSuchFont"), -1);
}

TEST_F(LabelTest, TextWrapsAtSpacesBreaksLongWordsAndKeepsNewlines) {
    struct Case {
        const char* what;
        const char* text;
        bool wrap;
        int lines;  // -1: more than one
    };
    // Blank lines count: "a\nb\n\nc" is a, b, an empty line and c, which makes 4. Empty text still
    // counts as one line.
    const Case cases[] = {
        {"fits on one line", "Hello", true, 1},
        {"wraps at spaces", "one two three four five six seven eight nine ten", true, -1},
        {"no wrap: one long line", "one two three four five six seven eight nine ten", false, 1},
        {"a word longer than the line is broken", "Übermäßigkeitsbeschränkungen", true, -1},
        {"newlines start lines, wrapping or not", "a\nb\n\nc", false, 4},
        {"empty", "", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* label = AddLabel<engine::Label>({{0, 0}, {400, 600}}, c.text, 48);
        label->wrap = c.wrap;
        Quads(label);
        if (c.lines < 0) {
            EXPECT_GT(label->lineCount(), 1);
        } else {
            EXPECT_EQ(label->lineCount(), c.lines);
        }
        if (c.wrap) {
            // Holds for the overlong word too, which has to be split to stay within the 400 units;
            // the small extra allows for float rounding.
            EXPECT_LE(label->textSize().x, 400.0f + 1e-3f);
        }
        // Each case adds its own label in the same place, so the finished one is switched off
        // before the next.
        label->gameObject()->SetActive(false);
    }
}

TEST_F(LabelTest, AlignmentPlacesTheTextInItsRectangle) {
    auto* label = AddLabel<engine::Label>({{100, 100}, {900, 500}}, "Mm", 60);
    struct Case {
        engine::TextAnchor anchor;
        int column, row;  // 0 left/top, 1 centre, 2 right/bottom
    };
    for (Case c : {Case{engine::TextAnchor::UpperLeft, 0, 0}, Case{engine::TextAnchor::MiddleCenter, 1, 1},
                   Case{engine::TextAnchor::LowerRight, 2, 2}}) {
        SCOPED_TRACE(int(c.anchor));
        label->alignment = c.anchor;
        // From the second pass on the label already has a layout, and this makes Rebuild place the
        // text again for the new anchor.
        label->SetLayoutDirty();
        Quads(label);
        // Starts as an inside-out box, so the first vertex sets both corners.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& v : label->CachedMesh().vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        // Measures the gap between the text's bounding box and where it should sit. The
        // rectangle's centre is (500, 300) and y grows upwards, so the top row is measured down
        // from 500. Right-aligned text ending at 895 gives 900 − 895 = 5, within the 12 allowed.
        const float x = c.column == 0 ? lo.x - 100 : c.column == 1 ? (lo.x + hi.x) / 2 - 500 : 900 - hi.x;
        const float y = c.row == 0 ? 500 - hi.y : c.row == 1 ? (lo.y + hi.y) / 2 - 300 : lo.y - 100;
        EXPECT_NEAR(x, 0, 12);  // glyph side bearings and the line's ascent leave a little room
        EXPECT_NEAR(y, 0, 25);
    }
}

TEST_F(LabelTest, AutoSizePicksTheLargestSizeThatFits) {
    auto* label = AddLabel<engine::Label>({{0, 0}, {500, 100}}, "A fairly long title", 48);
    label->autoSize = true;
    // Kept on one line, the text cannot gain room by wrapping, so the 500 width limits the size.
    label->wrap = false;
    label->minFontSize = 10;
    label->maxFontSize = 200;
    Quads(label);
    const float fitted = label->shownFontSize();
    EXPECT_GT(fitted, 20);
    EXPECT_LT(fitted, 100);
    EXPECT_LE(label->textSize().x, 500 + 1e-3f);
    // One size up no longer fits.
    label->autoSize = false;
    // If two units more already overflow the width, the chosen size is less than two units below
    // the largest that fits.
    label->fontSize = fitted + 2;
    label->SetLayoutDirty();
    Quads(label);
    EXPECT_GT(label->textSize().x, 500);
    // A minimum that cannot fit is kept all the same.
    label->autoSize = true;
    label->minFontSize = 150;
    label->SetLayoutDirty();
    Quads(label);
    EXPECT_EQ(label->shownFontSize(), 150);
}

TEST_F(LabelTest, TheRichLabelReadsMarkupThePlainLabelShowsItAsTyped) {
    const std::string text = "<b>Go</b> <color=#ff0000>red</color> <size=80>big</size> <wave>x</wave>";
    auto* plain = AddLabel<engine::Label>({{0, 0}, {1080, 400}}, text);
    auto* rich = AddLabel<engine::RichLabel>({{0, 500}, {1080, 900}}, text);
    plain->wrap = rich->wrap = false;
    // Each call rebuilds the whole UI but counts only its own label's quads.
    const size_t plainQuads = Quads(plain), richQuads = Quads(rich);
    // "Go red big " plus the unknown tag as typed, spaces drawing nothing.
    EXPECT_EQ(richQuads, std::string("Goredbig<wave>x</wave>").size());
    EXPECT_GT(plainQuads, richQuads);
    bool red = false;
    for (const auto& v : rich->CachedMesh().vertices) red |= v.color == engine::Color32{255, 0, 0, 255};
    EXPECT_TRUE(red);
    for (const auto& v : plain->CachedMesh().vertices)
        EXPECT_EQ(v.color, (engine::Color32{255, 255, 255, 255}));
}

TEST_F(LabelTest, InvalidUtf8ShowsReplacementGlyphsAndTheSameTextIsNotLaidOutAgain) {
    // The bytes 0xff and 0xfe never occur in valid UTF-8. Each becomes a replacement glyph of its
    // own, so the count is 2 + 2 + 2 = 6.
    auto* label = AddLabel<engine::Label>({{0, 0}, {1080, 200}}, std::string("ok\xff\xfeok"));
    EXPECT_EQ(Quads(label), 6u);  // o k � � o k
    engine.Get<engine::UISystem>().Rebuild();
    label->SetText(std::string("ok\xff\xfeok"));
    engine.Get<engine::UISystem>().Rebuild();
    EXPECT_EQ(engine.Get<engine::UISystem>().Stats().meshRebuilds, 0);
    label->SetText("changed");
    engine.Get<engine::UISystem>().Rebuild();
    EXPECT_EQ(engine.Get<engine::UISystem>().Stats().meshRebuilds, 1);
}

TEST_F(LabelTest, ALabelThatOnlyMovesCarriesItsTextAlongAndAResizedOneIsLaidOutAgain) {
    auto* label = AddLabel<engine::RichLabel>({{100, 100}, {600, 300}}, "<b>Goal</b> 2/3");
    // Ties the font size to the rectangle, so the last check can see from the size that the text
    // was laid out again.
    label->autoSize = true;
    const size_t quads = Quads(label);
    ASSERT_GT(quads, 0u);
    // A copy, because the move changes the cached vertices that a reference would show.
    const std::vector<engine::UIVertex> before = label->CachedMesh().vertices;
    engine::UISystem& ui = engine.Get<engine::UISystem>();
    // The offset has fractions, so a move rounded to whole units would fail the checks below.
    label->rectTransform()->anchoredPosition += glm::vec2(37.5f, -210.25f);
    ui.Rebuild();
    EXPECT_EQ(ui.Stats().meshRebuilds, 0);
    const std::vector<engine::UIVertex>& moved = label->CachedMesh().vertices;
    ASSERT_EQ(moved.size(), before.size());
    for (size_t i = 0; i < moved.size(); ++i) {
        EXPECT_NEAR(moved[i].position.x, before[i].position.x + 37.5f, 1e-3f) << i;
        EXPECT_NEAR(moved[i].position.y, before[i].position.y - 210.25f, 1e-3f) << i;
        EXPECT_EQ(moved[i].uv, before[i].uv) << i;
    }
    // Laid out afresh where it now stands, the text reads the same.
    label->SetLayoutDirty();
    ui.Rebuild();
    ASSERT_EQ(label->CachedMesh().vertices.size(), before.size());
    for (size_t i = 0; i < moved.size(); ++i)
        EXPECT_NEAR(label->CachedMesh().vertices[i].position.x, before[i].position.x + 37.5f, 1e-3f) << i;

    const float shown = label->shownFontSize();
    // Half of the original 500 × 200 in both directions, so the fitted size has to shrink.
    label->rectTransform()->SetSize({250, 100});
    ui.Rebuild();
    EXPECT_EQ(ui.Stats().meshRebuilds, 1);
    EXPECT_LT(label->shownFontSize(), shown);
}

}  // namespace
