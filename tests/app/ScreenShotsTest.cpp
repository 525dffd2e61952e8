// Offscreen screenshots of the game's screens, as `landbrush --screenshot F --screen S`
// writes them (in the test's temporary folder, left there to look at), each checked for
// what must be on it: sampled where the screen's own elements lie.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <stb_image.h>

#include "app/GameApp.h"
#include "engine/core/Color.h"
#include "engine/platform/TempDataFolder.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/ScreenPresser.h"
#include "game/screens/UICoins.h"
#include "game/screens/UICoreGame.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "game/screens/UIPause.h"
#include "game/screens/UIRootController.h"
#include "game/screens/UIVictory.h"

namespace {

namespace fs = std::filesystem;

struct Png {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    explicit Png(const std::string& path) {
        int channels = 0;
        if (unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4)) {
            rgba.assign(data, data + size_t(width) * height * 4);
            stbi_image_free(data);
        }
    }
    // (x, y) from the bottom-left, as screen points count.
    engine::Color32 At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        const uint8_t* p = &rgba[(size_t(height - 1 - y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels of `rect` (screen pixels) within `tolerance` of `colour` in each channel.
    int Count(const engine::UIRect& rect, engine::Color32 colour, int tolerance = 40) const {
        int n = 0;
        for (int y = int(rect.min.y); y < int(rect.max.y); ++y)
            for (int x = int(rect.min.x); x < int(rect.max.x); ++x) {
                const engine::Color32 c = At(x, y);
                n += std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
                     std::abs(c.b - colour.b) <= tolerance;
            }
        return n;
    }
};

constexpr engine::Color32 kAmber{255, 176, 0, 255};    // primary buttons
constexpr engine::Color32 kLight{230, 235, 245, 255};  // secondary buttons
constexpr engine::Color32 kWhite{255, 255, 255, 255};  // text
constexpr engine::Color32 kInk{23, 26, 41, 255};       // text on buttons
constexpr engine::Color32 kCoin{255, 200, 40, 255};

engine::UIRect RectOf(const engine::Component* c) {
    return c->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
}
double Share(const Png& png, const engine::UIRect& r, engine::Color32 colour, int tolerance = 40) {
    return double(png.Count(r, colour, tolerance)) / std::max(1.0f, r.size().x * r.size().y);
}

class ScreenShots : public ::testing::Test {
protected:
    // Runs the app for a screenshot of `screen`; the PNG, or an empty one when the run failed.
    Png Shoot(const std::string& screen, int frames) {
        const std::string file = (dir / (screen + ".png")).string();
        const std::string frameText = std::to_string(frames);
        // A fixed seed: the level behind a screen, and so the pixels under its texts, stay the same.
        const char* args[] = {"landbrush", "--screenshot",    file.c_str(), "--screen", screen.c_str(),
                              "--frames",  frameText.c_str(), "--seed",     "20261224"};
        AppOptions options;
        std::string error;
        EXPECT_TRUE(ParseAppOptions(9, args, options, error)) << error;
        app = std::make_unique<GameApp>(options);
        // The coins in flight on the last frame (the pools are emptied when the run ends).
        app->onFrame = [this](engine::Engine& engine) {
            flyingCoins.clear();
            UIRootController* ui = ScreenPresser::FindRoot(engine);
            for (engine::Transform* t : ui->coins->poppingCont->children())
                if (t->gameObject()->activeSelf() && t->gameObject()->name != "Target")
                    flyingCoins.push_back(
                        t->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect());
        };
        EXPECT_EQ(app->Run(), 0) << screen;
        root = ScreenPresser::FindRoot(app->GetEngine());
        EXPECT_NE(root, nullptr);
        std::printf("screenshot of %s: %s\n", screen.c_str(), file.c_str());
        Png png(file);
        // Rectangles are read on the screen the picture was drawn on (the window is closed now).
        app->GetEngine().Get<engine::Screen>().SetSize(png.width, png.height);
        return png;
    }
    // Text of a label's colour covers part of its rectangle, not none of it and not all of it.
    void ExpectText(const Png& png, const engine::Component* label, engine::Color32 colour) {
        const double share = Share(png, RectOf(label), colour, 60);
        EXPECT_GT(share, 0.02) << label->gameObject()->name;
        EXPECT_LT(share, 0.7) << label->gameObject()->name;
    }
    void ExpectButton(const Png& png, const UIMenu& screen, const std::string& method, engine::Color32 face) {
        engine::Button* button = ScreenPresser::FindButton(screen, method);
        ASSERT_NE(button, nullptr) << method;
        // Mostly its face, with its label's ink.
        EXPECT_GT(Share(png, RectOf(button), face), 0.5) << method;
        EXPECT_GT(Share(png, RectOf(button), kInk, 60), 0.01) << method;
    }
    void ExpectCoinsCounter(const Png& png) {
        UICoins& coins = *root->coins;
        EXPECT_GT(Share(png, RectOf(coins.currencyTargetPos.Get()), kCoin, 60), 0.3);
        ExpectText(png, coins.coinsCounter.Get(), {255, 214, 64, 255});
    }

    testing_support::TempDataFolder data;
    fs::path dir = fs::temp_directory_path() / "landbrush_screenshots";
    std::unique_ptr<GameApp> app;
    UIRootController* root = nullptr;
    std::vector<engine::UIRect> flyingCoins;

    void SetUp() override { fs::create_directories(dir); }
};

TEST_F(ScreenShots, MainMenu) {
    const Png png = Shoot("menu", 40);
    ASSERT_GT(png.width, 0);
    UIMainMenu& menu = *root->mainMenu;
    ExpectText(png, menu.level.Get(), kWhite);
    ExpectText(png, menu.bestScore->scoreCounter.Get(), {255, 214, 64, 255});
    ExpectButton(png, menu, "StartGame", kAmber);
    for (const engine::Toggle* t : {menu.soundsToggle.Get(), menu.vibrationToggle.Get()})
        EXPECT_GT(Share(png, RectOf(t), kAmber), 0.4) << t->gameObject()->name;  // on
    ExpectCoinsCounter(png);
}

TEST_F(ScreenShots, InGameWithTheProgressionBarOfThreeSections) {
    // Saved index 4: level 5, of three sections.
    data.Write("save.json",
               R"({"inventory":{"keys":[{"type":11,"id":""}],"values":[4]},"vibrationEnabled":true,)"
               R"("audioEnabled":true,"abCohort":""})");
    const Png png = Shoot("play", 60);
    ASSERT_GT(png.width, 0);
    UICoreGame& game = *root->coreGame;
    ExpectText(png, game.level.Get(), kWhite);
    EXPECT_EQ(game.level->currentValue(), 5);
    ExpectButton(png, game, "PauseGame", kLight);
    UILevelSectionsProgression& bar = *game.sectionsProgression;
    ASSERT_EQ(bar.sections.size(), 3u);
    // The level played: a full amber marker. The current section's marker is drawn larger and
    // full; those ahead are faint (no full colour at all), the last one too.
    EXPECT_GT(Share(png, RectOf(bar.startSection.Get()), kAmber), 0.4);
    auto around = [](engine::UIRect r) {
        const glm::vec2 grow = r.size() * 0.25f;
        return engine::UIRect{r.min - grow, r.max + grow};
    };
    const int current = png.Count(around(RectOf(bar.sections[0].Get())), kLight, 30);
    EXPECT_GT(current, png.Count(RectOf(bar.sections[0].Get()), kLight, 30));
    for (int ahead : {1, 2}) {
        EXPECT_LT(png.Count(around(RectOf(bar.sections[ahead].Get())), kLight, 30), current / 10);
        EXPECT_LT(png.Count(around(RectOf(bar.sections[ahead].Get())), kAmber, 30), current / 10);
    }
    ExpectCoinsCounter(png);
}

TEST_F(ScreenShots, VictoryWithCoinsInFlight) {
    const Png png = Shoot("victory", 30);
    ASSERT_GT(png.width, 0);
    UIVictory& victory = *root->victory;
    EXPECT_EQ(victory.levelCounter->currentValue(), 1);
    ExpectText(png, victory.levelCounter.Get(), kWhite);
    EXPECT_TRUE(victory.best->activeSelf());
    ExpectButton(png, victory, "Continue", kAmber);
    // Coins on their way: each drawn where it is.
    EXPECT_GE(flyingCoins.size(), 3u);
    for (const engine::UIRect& coin : flyingCoins) EXPECT_GT(Share(png, coin, kCoin, 60), 0.3);
    ExpectCoinsCounter(png);
}

TEST_F(ScreenShots, GameOver) {
    const Png png = Shoot("game-over", 40);
    ASSERT_GT(png.width, 0);
    UIGameOver& over = *root->gameOver;
    EXPECT_EQ(over.levelCounter->currentValue(), 1);
    ExpectText(png, over.levelCounter.Get(), kWhite);
    ExpectButton(png, over, "Quit", kAmber);
}

TEST_F(ScreenShots, PausePanel) {
    const Png png = Shoot("pause", 60);
    ASSERT_GT(png.width, 0);
    UIPause& pause = *root->gameObject()->GetComponentInChildren<UIPause>(true);
    ExpectButton(png, pause, "Resume", kAmber);
    ExpectButton(png, pause, "Restart", kLight);
    ExpectButton(png, pause, "BackToMenu", kLight);
    // The in-game display is dimmed behind it: its pause button darker than its own face.
    UIRootController& ui = *root;
    engine::Button* pauseButton = nullptr;
    for (engine::Button* b : ui.coreGame->gameObject()->GetComponentsInChildren<engine::Button>(true))
        if (!b->onClick.persistent.empty() && b->onClick.persistent[0].method == "PauseGame") pauseButton = b;
    ASSERT_NE(pauseButton, nullptr);
    EXPECT_LT(Share(png, RectOf(pauseButton), kLight, 30), 0.1);
}

}  // namespace
