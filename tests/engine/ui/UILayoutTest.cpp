/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size into a rectangle,
 * and the canvas scale and safe area that turn canvas units into screen pixels. Each test builds
 * its own engine, changes fields and reads the result at once. No frame runs in between, so the
 * getters must reflect the current fields.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/UITestSupport.h"

namespace {

TEST(UILayout, AnchorsPivotsAndSizesPlaceAnElementInItsParent) {
    engine::Engine engine;
    engine::Canvas* canvas = ui_test::MakeCanvas(engine);
    // A parent panel at (100, 200) of 400 × 300.
    engine::GameObject* panel = ui_test::AddElement(canvas->gameObject(), "Panel", {{100, 200}, {500, 500}});
    engine::GameObject* child = ui_test::AddElement(panel, "Child", {});
    auto* r = child->GetComponent<engine::RectTransform>();
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        engine::UIRect expected;
    };
    // The size is the anchors' span of the parent plus sizeDelta. Stretched with a margin: 400 −
    // 40 by 300 − 40 gives 360 by 260 around the centre (300, 350), so (120, 220) to (480, 480).
    // Top-right corner: the pivot is at (500, 500) − (10, 10) = (490, 490), and the size of 100 by
    // 50 extends left and down to (390, 440).
    const Case cases[] = {
        {"centred, pivot in the middle",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {{250, 325}, {350, 375}}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {{390, 440}, {490, 490}}},
        {"stretched with a 20 margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {{120, 220}, {480, 480}}},
        {"bottom strip, stretched across",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {0, 60},
         {{100, 210}, {500, 270}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->anchoredPosition = c.anchoredPosition;
        r->sizeDelta = c.sizeDelta;
        engine::UIRect got = r->CanvasRect();
        EXPECT_EQ(got.min, c.expected.min);
        EXPECT_EQ(got.max, c.expected.max);
    }
    // A local position is the pivot's offset from the parent's pivot; setting one moves it.
    r->anchorMin = r->anchorMax = r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = {0, 0};
    panel->GetComponent<engine::RectTransform>()->pivot = {0, 0};
    // The child's pivot is at the panel's centre (300, 350) and the panel's at (100, 200), which
    // leaves (200, 150).
    EXPECT_EQ(r->LocalPosition(), glm::vec2(200, 150));
    r->SetLocalPosition({10, 20});
    EXPECT_EQ(r->PivotPosition(), glm::vec2(110, 220));
}

TEST(UILayout, TheCanvasScalesTheReferenceToTheScreenInsideTheSafeArea) {
    engine::Engine engine;
    engine::Canvas* canvas = ui_test::MakeCanvas(engine, {540, 1170});
    // Replaces the reference that MakeCanvas set to the screen's own size, which would give a
    // scale of 1.
    canvas->referenceResolution = {1080, 1920};
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);  // matches the width
    // The width gives 540 / 1080 = 0.5, so the height in canvas units is 1170 / 0.5 = 2340, more
    // than the reference's 1920.
    EXPECT_EQ(canvas->size(), glm::vec2(1080, 2340));
    canvas->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1170.0f / 1920.0f);
    // Back to matching the width, since the pixel values below rely on the scale of 0.5.
    canvas->matchWidthOrHeight = 0;

    // A notch of 88 pixels at the top and a bar of 34 at the bottom.
    engine.Get<engine::Screen>().SetSafeAreaInsets({0, 34, 0, 88});
    // The insets run left, bottom, right, top, and y grows upwards: the bottom is at 34 and the
    // top at 1170 − 88 = 1082.
    EXPECT_EQ(canvas->PixelRect().min, glm::vec2(0, 34));
    EXPECT_EQ(canvas->PixelRect().max, glm::vec2(540, 1082));
    engine::GameObject* bar = ui_test::AddElement(canvas->gameObject(), "TopBar", {});
    auto* r = bar->GetComponent<engine::RectTransform>();
    r->anchorMin = {0, 1};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 1};
    r->sizeDelta = {0, 200};
    EXPECT_EQ(r->ScreenRect().max, glm::vec2(540, 1082));  // its top at the notch, not the screen's top
    // 200 canvas units at a scale of 0.5 are 100 pixels, so the bar's bottom is at 1082 − 100 =
    // 982.
    EXPECT_EQ(r->ScreenRect().min, glm::vec2(0, 982));
    canvas->honourSafeArea = false;
    EXPECT_EQ(r->ScreenRect().max, glm::vec2(540, 1170));

    // Insets larger than the screen are kept within it.
    engine.Get<engine::Screen>().SetSafeAreaInsets({400, 0, 400, 0});
    // The result is x, y, width and height. The width would be 540 − 800, which is negative, so it
    // is held at 0.
    EXPECT_EQ(engine.Get<engine::Screen>().safeArea(), glm::vec4(400, 0, 0, 1170));
}

}  // namespace
