#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/reflect/Assets.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

using render_test::PixelNear;

struct UIScreenshotTest : render_test::OffscreenFixture {
    void SetUp() override { Open(540, 960); }

    engine::GameObject* LoadScreen() {
        engine::GameObject* prototype = engine.GetAssets().LoadTemplate("templates/ui/sample_screen.json");
        EXPECT_NE(prototype, nullptr)
            << (engine.GetAssets().Errors().empty() ? "" : engine.GetAssets().Errors().back());
        if (!prototype) return nullptr;
        engine::GameObject* screen = engine.Instantiate(*prototype);
        screen->SetActive(true);
        return screen;
    }
    engine::UIRect Rect(engine::GameObject* screen, const char* path) {
        engine::Transform* t = screen->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect() : engine::UIRect{};
    }
    // Pixels in `r` whose colour is near `want`.
    static int Count(const engine::Image& image, engine::UIRect r, engine::Color32 want, int tolerance) {
        int n = 0;
        for (int y = int(r.min.y); y < int(r.max.y); ++y)
            for (int x = int(r.min.x); x < int(r.max.x); ++x)
                n += render_test::Near(image.At(x, y), want, tolerance);
        return n;
    }
};

TEST_F(UIScreenshotTest, ASampleScreenShowsItsTextsButtonAndGaugeInsideTheSafeArea) {
    AddCamera({0, 0, 0}, {0, 0, 0}, {0, 0, 0, 1});
    engine.Get<engine::Screen>().SetSafeAreaInsets({0, 30, 0, 60});  // a faked notch and home bar
    engine::GameObject* screen = LoadScreen();
    ASSERT_NE(screen, nullptr);
    engine.RunFrames(2);
    engine::Image image = Frame();
    auto path = std::filesystem::temp_directory_path() / "landbrush_ui" / "sample_screen.png";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(image.WritePng(path));
    std::printf("sample screen written to %s\n", path.string().c_str());

    const engine::Color32 background{26, 36, 77, 255}, black{0, 0, 0, 255};
    // The canvas stops at the safe area: the insets show the scene behind.
    EXPECT_TRUE(PixelNear(image, {270, 960 - 30}, black, 2));
    EXPECT_TRUE(PixelNear(image, {270, 15}, black, 2));
    EXPECT_TRUE(PixelNear(image, {270, 960 - 62}, background, 2));
    EXPECT_TRUE(PixelNear(image, {270, 32}, background, 2));

    // The gauge is filled to 0.37 from the left.
    engine::UIRect bar = Rect(screen, "Gauge");
    const float midY = bar.center().y;
    EXPECT_TRUE(PixelNear(image, {bar.min.x + bar.size().x * 0.30f, midY}, {255, 140, 26, 255}, 2));
    EXPECT_TRUE(PixelNear(image, {bar.min.x + bar.size().x * 0.44f, midY}, {64, 64, 77, 255}, 2));
    // The dial's pie covers 0.37 of a turn clockwise from the top.
    engine::UIRect dial = Rect(screen, "Dial");
    auto onDial = [&](float degrees) {
        float a = glm::radians(degrees);
        return dial.center() + glm::vec2(std::sin(a), std::cos(a)) * dial.size().x * 0.3f;
    };
    EXPECT_TRUE(PixelNear(image, onDial(60), {51, 204, 255, 255}, 2));
    EXPECT_TRUE(PixelNear(image, onDial(200), background, 2));

    // The coin is the atlas's sprite: gold inside, its transparent corners show the panel.
    engine::UIRect coin = Rect(screen, "Coin");
    EXPECT_TRUE(PixelNear(image, coin.center(), {255, 200, 40, 255}, 3));
    EXPECT_TRUE(PixelNear(image, coin.min + glm::vec2(2, 2), background, 2));

    // The button's face, away from its text.
    engine::UIRect button = Rect(screen, "PlayButton");
    EXPECT_TRUE(PixelNear(image, {button.min.x + 6, button.center().y}, {51, 191, 77, 255}, 2));
    EXPECT_GT(Count(image, Rect(screen, "PlayButton/Text"), {255, 255, 255, 255}, 40), 150);

    // Every sample line has white ink in its rectangle, and the title its coloured half and outline.
    for (const char* line : {"Texts/French", "Texts/German", "Texts/Spanish", "Texts/Portuguese",
                             "Texts/Greek", "Texts/Russian"}) {
        SCOPED_TRACE(line);
        EXPECT_GT(Count(image, Rect(screen, line), {255, 255, 255, 255}, 40), 300);
    }
    engine::UIRect title = Rect(screen, "Title");
    EXPECT_GT(Count(image, title, {255, 204, 51, 255}, 30), 200);
    EXPECT_GT(Count(image, title, {255, 255, 255, 255}, 30), 200);
    EXPECT_GT(Count(image, title, black, 10), 100);  // the outline (the panel around it is blue)
}

TEST_F(UIScreenshotTest, EachNewGlyphIsSentToTheGpuOnceNotEveryFrame) {
    AddCamera({0, 0, 0}, {0, 0, 0});
    engine::GameObject* screen = LoadScreen();
    ASSERT_NE(screen, nullptr);
    engine.RunFrames(2);
    engine::UISystem& ui = engine.Get<engine::UISystem>();
    const int uploads = ui.Stats().glyphUploads;
    engine.RunFrames(5);
    EXPECT_EQ(ui.Stats().glyphUploads, uploads);
    auto* label = screen->transform()->Find("Texts/French")->gameObject()->GetComponent<engine::Label>();
    label->SetText(label->text() + "\xe2\x82\xac");  // a euro sign, new to the atlas
    engine.RunFrames(3);
    EXPECT_EQ(ui.Stats().glyphUploads, uploads + 1);
    label->SetText("Café");  // glyphs it already has
    engine.RunFrames(3);
    EXPECT_EQ(ui.Stats().glyphUploads, uploads + 1);
}

}  // namespace
