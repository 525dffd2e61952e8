#include <filesystem>
#include <fstream>
#include <map>

#include <stb_image.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/TestScene.h"
#include "engine/core/Engine.h"
#include "engine/platform/TempDataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/Palette.h"
#include "engine/render/Renderer.h"
#include "game/autoplay/AutoplayBot.h"

namespace {

namespace P = engine::Palette;
using L = TestSceneLandmarks;

struct Png {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // (x, y) from the bottom-left, as screen points count.
    engine::Color32 At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        const uint8_t* p = &rgba[(size_t(height - 1 - y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

Png Load(const std::string& path) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
    if (data) {
        png.rgba.assign(data, data + size_t(png.width) * png.height * 4);
        stbi_image_free(data);
    }
    return png;
}

// The extreme lightness within a few pixels of a point (thin models cover few pixels).
float LightnessAround(const Png& png, glm::vec3 screen, int radius, bool lightest) {
    float best = lightest ? 0.0f : 100.0f;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            float l = P::Lightness(png.At(int(screen.x) + dx, int(screen.y) + dy));
            best = lightest ? std::max(best, l) : std::min(best, l);
        }
    return best;
}

TEST(GameApp, AScreenshotRunDrawsTheSceneOffscreenAndWritesItAsPng) {
    auto path = std::filesystem::temp_directory_path() / "landbrush_app_test" / "scene.png";
    std::filesystem::remove(path);
    AppOptions options;
    std::string error;
    const std::string file = path.string();
    const char* args[] = {"landbrush", "--test-scene", "--screenshot", file.c_str(), "--frames", "3"};
    ASSERT_TRUE(ParseAppOptions(6, args, options, error)) << error;
    GameApp app(options);
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(app.WrittenScreenshot(), path.string());
    EXPECT_EQ(app.GetEngine().Time().frameCount, 3);

    Png png = Load(path.string());
    ASSERT_EQ(png.width, 540);
    ASSERT_EQ(png.height, 960);
    engine::Camera* cam = engine::Camera::MainOf(app.GetEngine());
    ASSERT_NE(cam, nullptr);

    // Land colour where the stroke is: green, lit, as light as land.
    engine::Color32 land =
        png.At(int(cam->WorldToScreenPoint(L::kOnStroke).x), int(cam->WorldToScreenPoint(L::kOnStroke).y));
    EXPECT_GT(land.g, land.r + 20);
    EXPECT_GT(land.g, land.b + 40);
    EXPECT_NEAR(P::Lightness(land), P::Lightness(P::kLand), 12);
    // Water colour elsewhere: blue, as dark as water.
    engine::Color32 water =
        png.At(int(cam->WorldToScreenPoint(L::kOnWater).x), int(cam->WorldToScreenPoint(L::kOnWater).y));
    EXPECT_GT(water.b, water.r + 60);
    EXPECT_GT(water.b, water.g + 20);
    EXPECT_NEAR(P::Lightness(water), P::Lightness(P::kWater), 12);
    // The main runner stands out lighter than the land around it, the enemy darker.
    glm::vec3 runner = cam->WorldToScreenPoint(L::kMainRunner + glm::vec3(0, 1.2f, 0));
    EXPECT_GT(LightnessAround(png, runner, 4, true), P::Lightness(P::kLand) + 10);
    glm::vec3 enemy = cam->WorldToScreenPoint(L::kEnemy + glm::vec3(0, 1.5f, 0));
    EXPECT_LT(LightnessAround(png, enemy, 4, false), P::Lightness(P::kWater) - 10);
}

// The frame-time readout (top-left corner) is drawn only when asked for, in every build.
TEST(GameApp, TheFrameTimeReadoutIsDrawnOnlyWithItsFlag) {
    const auto dir = std::filesystem::temp_directory_path() / "landbrush_app_test";
    Png shots[2];
    for (int withFlag = 0; withFlag < 2; ++withFlag) {
        const std::string file = (dir / (withFlag ? "readout.png" : "plain.png")).string();
        std::vector<const char*> args = {"landbrush",  "--test-scene", "--screenshot",
                                         file.c_str(), "--frames",     "2"};
        if (withFlag) args.push_back("--frame-time");
        AppOptions options;
        std::string error;
        ASSERT_TRUE(ParseAppOptions(int(args.size()), args.data(), options, error)) << error;
        GameApp app(options);
        ASSERT_EQ(app.Run(), 0);
        EXPECT_EQ(app.GetEngine().Get<engine::Renderer>().showFrameTime, withFlag == 1);
        shots[withFlag] = Load(file);
    }
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 160; ++x) {
            const engine::Color32 a = shots[0].At(x, shots[0].height - 1 - y),
                                  b = shots[1].At(x, shots[1].height - 1 - y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_GT(differing, 20);
}

TEST(GameApp, AHeadlessRunNeedsNoWindowAndStopsAfterItsFrames) {
    testing_support::TempDataFolder folder;
    AppOptions options;
    options.mode = AppMode::Headless;
    options.frames = 12;
    GameApp app(options);
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(app.GetEngine().Time().frameCount, 12);
    EXPECT_FALSE(app.GetEngine().Get<engine::Renderer>().HasWindow());
    EXPECT_TRUE(app.WrittenScreenshot().empty());
}

TEST(GameApp, HeadlessAutoplayPlaysTheSavedLevelToAWinAndEndsTheRunThere) {
    testing_support::TempDataFolder folder;
    AppOptions options;
    std::string error;
    const char* args[] = {"landbrush", "--headless", "--autoplay"};
    ASSERT_TRUE(ParseAppOptions(3, args, options, error)) << error;
    GameApp app(options);
    ASSERT_EQ(app.Run(), 0);
    ASSERT_EQ(app.AutoplayResults().size(), 1u);
    const AutoplayResult& level = app.AutoplayResults()[0];
    EXPECT_EQ(level.levelIdx, 0);
    EXPECT_TRUE(level.won) << level.Describe();
    // The run ends with the outcome: before it, the few frames of the tap on Start; after it,
    // one more frame at most for the bot to see it.
    EXPECT_LE(app.GetEngine().Time().frameCount, level.frames + 6);
    // The win is in the saved file: the level index (category 11) is now 1, with the coins
    // (category 0) and the best score (category 10) the runners of the level's two sections
    // earned: in each, three joined the leader (10 each), four came home (50 each), none was
    // lost (100); coins 10 for the level and 2 per runner home.
    const auto saved = nlohmann::json::parse(folder.Read("save.json"), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << folder.Read("save.json");
    const auto& keys = saved["inventory"]["keys"];
    std::map<int, int64_t> counts;
    for (size_t i = 0; i < keys.size(); ++i)
        counts[keys[i]["type"].get<int>()] = saved["inventory"]["values"][i].get<int64_t>();
    EXPECT_EQ(counts, (std::map<int, int64_t>{{0, 26}, {10, 660}, {11, 1}})) << saved.dump();
}

TEST(GameApp, AScreenshotThatCannotBeWrittenFailsTheRun) {
    testing_support::TempDataFolder folder;
    auto blocker = std::filesystem::temp_directory_path() / "landbrush_app_test_blocker";
    std::filesystem::remove_all(blocker);
    { std::ofstream(blocker.string()) << "a file, not a folder"; }
    AppOptions options;
    options.mode = AppMode::Screenshot;
    options.screenshotPath = (blocker / "shot.png").string();
    options.frames = 1;
    GameApp app(options);
    EXPECT_EQ(app.Run(), 1);
    EXPECT_TRUE(app.WrittenScreenshot().empty());
    std::filesystem::remove(blocker);
}

// Phones draw with OpenGL ES 3.0: the renderer runs there as on the desktop's 3.3 core
// context, and the still scene comes out the same within rounding.
TEST(GameApp, TheStillSceneLooksTheSameInOpenGlEs30AsInDesktop33) {
    const auto dir = std::filesystem::temp_directory_path() / "landbrush_app_test";
    Png shots[2];
    const char* profiles[] = {"desktop", "es"};
    for (int i = 0; i < 2; ++i) {
        const std::string file = (dir / (std::string("still-") + profiles[i] + ".png")).string();
        const char* args[] = {"landbrush", "--test-scene", "--screenshot", file.c_str(), "--frames",
                              "3",         "--gl",         profiles[i]};
        AppOptions options;
        std::string error;
        ASSERT_TRUE(ParseAppOptions(8, args, options, error)) << error;
        GameApp app(options);
        ASSERT_EQ(app.Run(), 0) << profiles[i];
        const engine::Window* window = app.GetEngine().Get<engine::Renderer>().GetWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->IsEs(), i == 1) << window->ContextDescription();
        EXPECT_NE(window->ContextDescription().find(i == 1 ? "OpenGL ES 3.0" : "OpenGL 3.3 core"),
                  std::string::npos)
            << window->ContextDescription();
        shots[i] = Load(file);
    }
    ASSERT_EQ(shots[0].width, shots[1].width);
    ASSERT_EQ(shots[0].height, shots[1].height);
    ASSERT_GT(shots[0].width, 0);
    double total = 0;
    int far = 0;
    const size_t pixels = shots[0].rgba.size() / 4;
    for (size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int d = std::abs(int(shots[0].rgba[p * 4 + c]) - int(shots[1].rgba[p * 4 + c]));
            total += d;
            worst = std::max(worst, d);
        }
        far += worst > 8;
    }
    EXPECT_LT(total / double(pixels * 3), 0.5) << "mean difference per channel";
    EXPECT_LT(double(far) / double(pixels), 0.002) << far << " pixels differ by more than 8";
    // Not two blank pictures: the scene's land is there in both.
    engine::Color32 middle = shots[1].At(shots[1].width / 2, shots[1].height / 2);
    EXPECT_TRUE(middle.r || middle.g || middle.b);
}

}  // namespace
