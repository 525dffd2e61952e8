// The offscreen screenshots of the in-game display with its paint and erase buttons, the
// debug menu and the mock video ad (`--open`), written for a person to look at and checked
// for what each must show.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/GameApp.h"
#include "app/ScreenShotPixels.h"
#include "engine/platform/TempDataFolder.h"
#include "engine/render/Image.h"
#include "engine/render/Palette.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/level/AppController.h"

namespace {

namespace P = engine::Palette;

// Each test plays the game once offscreen through Shoot, which keeps the last frame in `image` and
// the finished game in `app`. Find and Rect then look objects up by path in the scene that `app`
// still holds, and Share measures how much of such a rectangle has a given colour in the frame.
// Shoot has to come first, since the lookups go through `app`. The tests wrap it in
// ASSERT_NO_FATAL_FAILURE because a fatal assertion inside a helper returns only from that helper.
class HudScreenShots : public ::testing::Test {
protected:
    // Runs the game offscreen with `--open what` and keeps its last frame.
    void Shoot(const char* what, int frames) {
        const auto path =
            std::filesystem::temp_directory_path() / "landbrush_shots" / (std::string(what) + ".png");
        std::filesystem::create_directories(path.parent_path());
        // Named strings, so that the c_str() pointers put in `args` stay valid while the options
        // are parsed.
        const std::string file = path.string(), count = std::to_string(frames);
        const char* args[] = {"landbrush",   "--screenshot", file.c_str(), "--frames",
                              count.c_str(), "--open",       what};
        AppOptions options;
        std::string error;
        // 7 is the number of entries in `args` and has to change with them.
        ASSERT_TRUE(ParseAppOptions(7, args, options, error)) << error;
        app = std::make_unique<GameApp>(options);
        ASSERT_EQ(app->Run(), 0);
        ASSERT_EQ(app->WrittenScreenshot(), file);
        ASSERT_TRUE(app->GetEngine().Get<engine::Renderer>().ReadPixels(image));
        std::printf("screenshot written to %s\n", file.c_str());
    }
    engine::GameObject* Find(const std::string& path) {
        // The first root that knows the path wins. A path found nowhere records a failure naming
        // it and gives null, without ending the test.
        for (engine::Transform* root : app->GetEngine().Roots())
            if (engine::Transform* t = root->Find(path)) return t->gameObject();
        ADD_FAILURE() << path;
        return nullptr;
    }
    // A missing object gives an empty rectangle, whose share is 0, so a check for a minimum share
    // fails instead of crashing.
    engine::UIRect Rect(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<engine::RectTransform>()->ScreenRect() : engine::UIRect{};
    }
    float Share(engine::UIRect r, engine::Color32 want, int tolerance = 12) const {
        return screenshot_testing::Share(image, r, want, tolerance);
    }

    // Declared before `app`, so it is created first and destroyed after the game.
    testing_support::TempDataFolder folder;
    std::unique_ptr<GameApp> app;
    engine::Image image;
};

constexpr engine::Color32 kLight{255, 255, 255, 255};
constexpr engine::Color32 kAmber{255, 176, 0, 255};
constexpr engine::Color32 kPanelDark{26, 31, 41, 255};
constexpr engine::Color32 kFrame{250, 244, 226, 255};

TEST_F(HudScreenShots, InPlayTheEraseButtonStandsOutWithItsWaterSwatchAndLabel) {
    ASSERT_NO_FATAL_FAILURE(Shoot("buttons", 60));
    // The hidden button is still found by its path; only its active state tells that it is not on
    // screen.
    EXPECT_FALSE(Find("UI/CoreGame/Hud/PaintButton")->activeInHierarchy());
    const engine::UIRect erase = Rect("UI/CoreGame/Hud/EraseButton");
    // At least 9 mm on a phone 70 mm wide: 9/70 of the screen's width.
    EXPECT_GE(erase.size().x, 9.0f / 70.0f * float(image.width));
    // A cream frame around a slate face: it stands out on water and on land alike.
    EXPECT_GT(Share(erase, kFrame), 0.1f);
    EXPECT_GT(Share(Rect("UI/CoreGame/Hud/EraseButton/Face"), P::kRunnerDetail), 0.5f);
    EXPECT_GT(Share(Rect("UI/CoreGame/Hud/EraseButton/Face/Swatch"), P::kWater), 0.9f);
    EXPECT_GT(Share(Rect("UI/CoreGame/Hud/EraseButton/Face/Label"), kLight, 40), 0.01f);
}

TEST_F(HudScreenShots, ErasingThePaintButtonTakesItsPlaceWithItsLandSwatch) {
    ASSERT_NO_FATAL_FAILURE(Shoot("erase", 60));
    EXPECT_FALSE(Find("UI/CoreGame/Hud/EraseButton")->activeInHierarchy());
    const engine::UIRect paint = Rect("UI/CoreGame/Hud/PaintButton");
    // The hidden button keeps its rectangle, so the lower left corners of both can be compared.
    EXPECT_EQ(paint.min, Rect("UI/CoreGame/Hud/EraseButton").min);
    EXPECT_GT(Share(paint, kFrame), 0.1f);
    EXPECT_GT(Share(Rect("UI/CoreGame/Hud/PaintButton/Face/Swatch"), P::kLand), 0.9f);
    EXPECT_GT(Share(Rect("UI/CoreGame/Hud/PaintButton/Face/Label"), kLight, 40), 0.01f);
}

TEST_F(HudScreenShots, TheDebugMenuShowsTheVersionAndItsCommands) {
    ASSERT_NO_FATAL_FAILURE(Shoot("debug", 30));
    EXPECT_GT(Share(Rect("DebugUI/Debug/Menu"), kPanelDark, 10), 0.3f);
    EXPECT_GT(Share(Rect("DebugUI/Debug/Menu/Infos"), kAmber, 40), 0.03f);
    for (const char* button :
         {"ResetData", "Restart", "Quit", "NextLevel", "Sections", "AddCoins", "RemoveCoins"}) {
        const std::string path = std::string("DebugUI/Debug/Menu/") + button;
        EXPECT_GT(Share(Rect(path), P::kWater), 0.4f) << button;
        EXPECT_GT(Share(Rect(path + "/Label"), kLight, 40), 0.01f) << button;
    }
}

TEST_F(HudScreenShots, TheMockAdShowsItsGaugeFillingAndItsSkipButton) {
    ASSERT_NO_FATAL_FAILURE(Shoot("ad", 60));  // one second of a five-second mock video
    const engine::UIRect gauge = Rect("AdsUI/FakeVideoAd/Gauge");
    engine::UIRect filled = gauge, rest = gauge;
    // One second of five fills about 0.2 of the gauge. On a gauge 400 pixels wide the fill ends
    // near 80: the first 60 pixels must be amber and those from 120 on must not. The gap between
    // leaves room for the exact frame.
    filled.max.x = gauge.min.x + gauge.size().x * 0.15f;
    rest.min.x = gauge.min.x + gauge.size().x * 0.3f;
    EXPECT_GT(Share(filled, kAmber, 30), 0.8f);
    EXPECT_LT(Share(rest, kAmber, 30), 0.05f);
    // One second in, the ad can be skipped but not yet closed.
    EXPECT_TRUE(Find("AdsUI/FakeVideoAd/Skip")->activeInHierarchy());
    EXPECT_FALSE(Find("AdsUI/FakeVideoAd/Close")->activeInHierarchy());
    EXPECT_GT(Share(Rect("AdsUI/FakeVideoAd/Skip/Label"), kLight, 40), 0.005f);
    EXPECT_GT(Share(Rect("AdsUI/FakeVideoAd/Title"), kLight, 40), 0.01f);
}

}  // namespace
