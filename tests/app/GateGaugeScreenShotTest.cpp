// The followers gate drawn offscreen in the shipped game while the bot plays its section:
// the gauge over the gate while it holds the leader, then filling as the awaited runners
// join; the enemy gate saying what it waits for while it holds; the island's "+N" over
// the water before it is drawn. The PNGs are written for a
// person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "app/ScreenShotPixels.h"
#include "engine/core/Engine.h"
#include "engine/platform/TempDataFolder.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Image.h"
#include "engine/render/Palette.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/GameScene.h"
#include "game/level/AppController.h"
#include "game/level/CoreController.h"
#include "game/level/Section.h"
#include "game/screens/UIFollowersGateGauge.h"
#include "game/screens/UIGateHint.h"
#include "game/screens/UIIslandLabel.h"
#include "toolkit/ui/UIIncrementableGauge.h"

namespace {

namespace P = engine::Palette;
using screenshot_testing::Share;

constexpr engine::Color32 kPanel{60, 64, 80, 255};
constexpr engine::Color32 kLight{255, 255, 255, 255};

engine::UIRect RectOf(engine::GameObject* go) {
    return go->GetComponent<engine::RectTransform>()->ScreenRect();
}

class GateGaugeScreenShot : public ::testing::Test {
protected:
    // The bot plays the section at `path` in a level of its own.
    void Start(const char* path) {
        // Played headless on the window's screen size; drawn from the first frame to shoot on.
        engine.Get<engine::Screen>().SetSize(kWidth, kHeight);
        std::string error;
        app = GameScene::Load(engine, error);
        ASSERT_NE(app, nullptr) << error;
        Section* gateSection = engine.GetAssets().LoadTemplate<Section>(path);
        ASSERT_NE(gateSection, nullptr);
        app->coreGame->debugForcedLevel = {gateSection};
        bot = GameScene::AddAutoplayBot(engine, *app, 1);
    }
    // Frames (of a fixed duration: the same frame every run) until `when` holds for the UI
    // component T of the section `name`; that component, or nullptr when the level ended first.
    template <class T>
    T* RunUntil(const char* name, const std::function<bool(T&)>& when) {
        for (long frame = 0; frame < 20000 && !bot->Finished(); ++frame) {
            engine.Tick();
            Section* s = app->coreGame->CurrentSection();
            if (!s || s->gameObject()->name != name) continue;
            auto* ui = s->gameObject()->GetComponentInChildren<T>();
            if (ui && when(*ui)) return ui;
        }
        return nullptr;
    }
    void Shoot(const char* name) {
        if (!engine.Get<engine::Renderer>().GetWindow()) {
            engine::WindowOptions window;
            window.offscreen = true;
            window.width = kWidth;
            window.height = kHeight;
            ASSERT_TRUE(engine.Get<engine::Renderer>().OpenWindow(window));
            engine.Tick();
        }
        ASSERT_TRUE(engine.Get<engine::Renderer>().ReadPixels(image));
        const auto path = std::filesystem::temp_directory_path() / "landbrush_shots" / name;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(image.WritePng(path));
        std::printf("screenshot written to %s\n", path.string().c_str());
    }
    engine::UIRect Part(UIFollowersGateGauge& gauge, const char* path) {
        return RectOf(gauge.panel->transform()->Find(path)->gameObject());
    }
    // The panel inside the picture, its title in light text.
    void ExpectPanel(UIFollowersGateGauge& gauge) {
        const engine::UIRect panel = RectOf(gauge.panel.Get());
        EXPECT_GE(panel.min.x, 0);
        EXPECT_LE(panel.max.x, float(kWidth));
        EXPECT_GE(panel.min.y, 0);
        EXPECT_LE(panel.max.y, float(kHeight));
        EXPECT_GT(Share(image, panel, kPanel, 20), 0.2f);
        EXPECT_GT(Share(image, Part(gauge, "Title"), kLight, 40), 0.03f);
        EXPECT_GT(Share(image, Part(gauge, "Bar"), kLight, 40), 0.01f);  // the count in the bar's middle
    }

    static constexpr int kWidth = 540, kHeight = 960;
    testing_support::TempDataFolder folder;
    engine::Engine engine;
    AppController* app = nullptr;
    AutoplayBot* bot = nullptr;
    engine::Image image;
};

TEST_F(GateGaugeScreenShot, TheHoldingGateShowsItsEmptyGaugeOverItThenTheBarFillsAsTheRunnersJoin) {
    // Half a second into the hold: the leader waits at the gate, nobody has joined yet.
    ASSERT_NO_FATAL_FAILURE(Start("sections/followers_gate.json"));
    int held = 0;
    UIFollowersGateGauge* gauge = RunUntil<UIFollowersGateGauge>(
        "FollowersGate", [&](UIFollowersGateGauge& g) { return g.gate->isStopped && ++held == 30; });
    ASSERT_NE(gauge, nullptr) << "the gate never held the leader";
    ASSERT_NO_FATAL_FAILURE(Shoot("gate_gauge_holding.png"));
    ASSERT_EQ(gauge->Gathered(), 0);
    ExpectPanel(*gauge);
    EXPECT_LT(Share(image, Part(*gauge, "Bar"), P::kLand), 0.02f);
    // The gate's sign below the panel, where the gauge points.
    const engine::UIRect panel = RectOf(gauge->panel.Get());
    const engine::UIRect below{{panel.min.x, panel.min.y - 60}, {panel.max.x, panel.min.y}};
    EXPECT_GT(Share(image, below, P::kGateSign, 30) + Share(image, below, P::kGateWood, 30), 0.02f);

    // Both awaited runners joined: the bar on its way up, lit green on its left half only.
    gauge = RunUntil<UIFollowersGateGauge>(
        "FollowersGate", [](UIFollowersGateGauge& g) { return g.gauge->CurrentValue() >= 0.5f; });
    ASSERT_NE(gauge, nullptr) << "the gauge never stood half full";
    ASSERT_NO_FATAL_FAILURE(Shoot("gate_gauge_filling.png"));
    ExpectPanel(*gauge);
    const engine::UIRect bar = Part(*gauge, "Bar");
    engine::UIRect filled = bar, rest = bar;
    filled.max.x = bar.min.x + bar.size().x * 0.4f;
    rest.min.x = bar.min.x + bar.size().x * 0.6f;
    EXPECT_GT(Share(image, filled, P::kLand), 0.5f);
    EXPECT_LT(Share(image, rest, P::kLand), 0.05f);
}

TEST_F(GateGaugeScreenShot, TheEnemyGateHoldingTheLeaderSaysOverItThatTheEnemiesMustBeCutOff) {
    ASSERT_NO_FATAL_FAILURE(Start("sections/enemy_gate.json"));
    UIGateHint* hint = RunUntil<UIGateHint>("EnemyGate", [](UIGateHint& h) { return h.Holds(); });
    ASSERT_NE(hint, nullptr) << "the gate never held the leader";
    ASSERT_NO_FATAL_FAILURE(Shoot("gate_enemies_hint.png"));
    const engine::UIRect panel = RectOf(hint->transform()->Find("Panel")->gameObject());
    EXPECT_GE(panel.min.x, 0);
    EXPECT_LE(panel.max.x, float(kWidth));
    EXPECT_GT(Share(image, panel, kPanel, 20), 0.3f);
    EXPECT_GT(Share(image, panel, kLight, 40), 0.03f);
}

TEST_F(GateGaugeScreenShot, TheIslandShowsHowManyRunnersItHoldsOverTheWaterBeforeItIsDrawn) {
    ASSERT_NO_FATAL_FAILURE(Start("sections/island_gate.json"));
    int shown = 0;
    UIIslandLabel* label =
        RunUntil<UIIslandLabel>("IslandGate", [&](UIIslandLabel& l) { return l.Shown() && ++shown == 20; });
    ASSERT_NE(label, nullptr) << "the island's label never showed";
    ASSERT_NO_FATAL_FAILURE(Shoot("island_label.png"));
    ASSERT_FALSE(label->island->hasSpawned);
    const engine::UIRect panel = RectOf(label->transform()->Find("Panel")->gameObject());
    EXPECT_GE(panel.min.x, 0);
    EXPECT_LE(panel.max.x, float(kWidth));
    EXPECT_GE(panel.min.y, 0);
    EXPECT_LE(panel.max.y, float(kHeight));
    EXPECT_GT(Share(image, panel, kPanel, 20), 0.3f);
    EXPECT_GT(Share(image, panel, P::kLand, 30), 0.03f) << "no green \"+N\" on the panel";
}

}  // namespace
