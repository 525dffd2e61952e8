// The authored screens as a player meets them on a phone: portrait, every control big
// enough for a finger, every text a localisation key (or a number), and every button's
// label far lighter or darker than its face, so that it reads without telling hues apart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITestSupport.h"
#include "toolkit/services/LocalizedText.h"
#include "toolkit/ui/UIIncrementableCounter.h"

namespace {

// The reference canvas is 1080 units wide; a phone's screen is about 68 mm wide.
constexpr float kUnitsPerMm = 1080.0f / 68.0f;
constexpr float kMinTarget = 9 * kUnitsPerMm;  // 143 units
constexpr float kMinTextSize = 36;             // units: 2.3 mm, read at arm's length

class ScreenTemplatesTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Canvas* canvas = ui_test::MakeCanvas(engine);  // 1080 × 1920: a unit is a pixel
    engine::GameObject* root = nullptr;
    void SetUp() override {
        // The screens side by side, each laid out as shown (their root, which needs the shell, left out).
        root = canvas->gameObject();
        for (const char* screen : {"main_menu", "core_game", "pause", "victory", "game_over", "coins"}) {
            const std::string path = std::string("templates/ui/screens/") + screen + ".json";
            engine::GameObject* prototype = engine.GetAssets().LoadTemplate(path);
            ASSERT_NE(prototype, nullptr) << path;
            engine.Instantiate(*prototype, canvas->transform())->SetActive(true);
        }
        ASSERT_TRUE(engine.GetAssets().Errors().empty()) << engine.GetAssets().Errors().front();
        EXPECT_EQ(canvas->referenceResolution, glm::vec2(1080, 1920));  // portrait
    }
    static float Lightness(const engine::Color& c) {
        return engine::Palette::Lightness(engine::ToColor32(c));
    }
};

TEST_F(ScreenTemplatesTest, EveryControlIsAtLeastNineMillimetresEachWay) {
    int controls = 0;
    for (engine::Selectable* s : root->GetComponentsInChildren<engine::Selectable>(true)) {
        auto* button = dynamic_cast<engine::Button*>(s);
        if (button && button->onClick.persistent.empty()) continue;  // a backdrop that only swallows touches
        const glm::vec2 size = s->gameObject()->GetComponent<engine::RectTransform>()->size();
        EXPECT_GE(std::min(size.x, size.y), kMinTarget)
            << s->gameObject()->name << " is " << size.x << " × " << size.y;
        ++controls;
    }
    EXPECT_GE(controls, 9);  // Start, two toggles, pause, the pause panel's three, two result buttons
}

TEST_F(ScreenTemplatesTest, EveryTextComesFromALocalisationKeyOrANumberAndIsLargeEnough) {
    for (engine::Label* label : root->GetComponentsInChildren<engine::Label>(true)) {
        engine::GameObject* go = label->gameObject();
        const bool keyed = go->GetComponent<Tessel::Localization::LocalizedText>() ||
                           go->GetComponent<Tessel::UI::UIIncrementableCounter>();
        // The others show numbers set by code (section markers, the version).
        if (!keyed) {
            EXPECT_TRUE(label->text().empty()) << go->name << " is authored as \"" << label->text() << "\"";
        }
        EXPECT_GE(label->autoSize ? label->minFontSize : label->fontSize, kMinTextSize) << go->name;
    }
}

// The image a label is drawn on: the nearest one among its parents, up to the button's own.
engine::UIImage* BehindOf(const engine::Label& label, engine::UIImage& buttonFace) {
    for (engine::Transform* t = label.transform()->parent(); t && t != buttonFace.transform();
         t = t->parent())
        if (auto* image = t->gameObject()->GetComponent<engine::UIImage>()) return image;
    return &buttonFace;
}

TEST_F(ScreenTemplatesTest, ButtonLabelsStandApartFromTheirFacesInLightness) {
    int buttons = 0;
    for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true)) {
        if (button->onClick.persistent.empty()) continue;
        auto* face = button->gameObject()->GetComponent<engine::UIImage>();
        ASSERT_NE(face, nullptr) << button->gameObject()->name;
        const auto labels = button->gameObject()->GetComponentsInChildren<engine::Label>(true);
        for (engine::Label* label : labels)
            EXPECT_GE(std::abs(Lightness(label->color) - Lightness(BehindOf(*label, *face)->color)), 50)
                << button->gameObject()->name;
        // Icon bars instead of a label (the pause button) are held to the same.
        if (labels.empty()) {
            for (engine::UIImage* mark :
                 button->gameObject()->GetComponentsInChildren<engine::UIImage>(true)) {
                if (mark != face) {
                    EXPECT_GE(std::abs(Lightness(mark->color) - Lightness(face->color)), 50);
                }
            }
        }
        ++buttons;
    }
    EXPECT_GE(buttons, 7);
}

}  // namespace
