// The gauge: speeds on one level, the wrap of the bar through level changes (smooth and
// not), resets, clamping, and what the bar's image and rectangle show.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "toolkit/ui/UIIncrementableGauge.h"

namespace {

using Tessel::UI::UIIncrementableGauge;

class UIIncrementableGaugeTest : public ::testing::Test {
protected:
    UIIncrementableGaugeTest() {
        engine::GameObject* go = engine.CreateGameObject("Gauge");
        go->SetActive(false);
        gauge = go->AddComponent<UIIncrementableGauge>();
        engine::GameObject* bar = engine.CreateGameObject("Bar", go->transform());
        rect = bar->AddComponent<engine::RectTransform>();
        rect->anchorMax = {0.3f, 0.9f};
        image = bar->AddComponent<engine::UIImage>();
        gauge->gaugeRect.Reset(rect);
        gauge->gaugeImage.Reset(image);
        gauge->x = true;
        gauge->imageMaxFillRatio = 0.5f;
        gauge->levelincSpeed = 1.0f;
        gauge->incSpeed = 0.5f;
        gauge->decSpeed = 2.0f;
        go->SetActive(true);
    }

    struct Shown {
        int level;
        float value;
    };
    // Runs one frame of `dt` game time per expected state and checks each.
    void ExpectFrames(float dt, const std::vector<Shown>& frames) {
        for (size_t i = 0; i < frames.size(); ++i) {
            engine.Tick(dt);
            EXPECT_EQ(gauge->CurrentLevel(), frames[i].level) << "frame " << i + 1;
            EXPECT_NEAR(gauge->CurrentValue(), frames[i].value, 1e-5f) << "frame " << i + 1;
        }
    }

    engine::Engine engine;
    UIIncrementableGauge* gauge = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::UIImage* image = nullptr;
};

TEST_F(UIIncrementableGaugeTest, StartsEmptyAndShowsThroughImageFillAndRectAnchor) {
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 0.0f);
    gauge->QuickResetToLevel(1, 0.4f);
    EXPECT_EQ(gauge->CurrentLevel(), 1);
    EXPECT_FLOAT_EQ(gauge->CurrentValue(), 0.4f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.2f);  // 0.4 of a 0.5 maximum fill
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 0.4f);
    EXPECT_FLOAT_EQ(rect->anchorMax.y, 0.9f);     // only x grows
    ExpectFrames(0.25f, {{1, 0.4f}, {1, 0.4f}});  // nothing left to animate

    // Reset values are kept unclamped; the display clamps.
    gauge->QuickResetToLevel(0, 1.5f);
    EXPECT_FLOAT_EQ(gauge->CurrentValue(), 1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
}

TEST_F(UIIncrementableGaugeTest, MovesAtItsSpeedsOnOneLevelAndClampsTargets) {
    gauge->SetTargetValue(1.7f, 0);  // stored as 1
    ExpectFrames(0.25f, {{0, 0.125f}, {0, 0.25f}});
    engine.RunFor(3.0);
    EXPECT_FLOAT_EQ(gauge->CurrentValue(), 1.0f);
    gauge->SetTargetValue(0.5f, 0);
    ExpectFrames(0.125f, {{0, 0.75f}, {0, 0.5f}, {0, 0.5f}});  // down at decSpeed, then still
    engine.SetTimeScale(0);
    gauge->SetTargetValue(0.9f, 0);
    ExpectFrames(0.25f, {{0, 0.5f}});  // game time stopped
}

TEST_F(UIIncrementableGaugeTest, SmoothLevelUpRunsToTheEndWrapsAndRisesToTheTarget) {
    gauge->smoothLevelUp = true;
    gauge->QuickResetToLevel(2, 0.5f);
    gauge->SetTargetValue(0.25f, 3);
    ExpectFrames(0.25f, {{2, 0.75f}, {3, 0.0f}, {3, 0.125f}, {3, 0.25f}, {3, 0.25f}});
}

TEST_F(UIIncrementableGaugeTest, SmoothLevelDownRunsToTheStartAndWrapsToFull) {
    gauge->smoothLevelDown = true;
    gauge->QuickResetToLevel(1, 0.5f);
    gauge->SetTargetValue(0.75f, 0);
    ExpectFrames(0.25f, {{1, 0.25f}, {0, 1.0f}, {0, 0.75f}, {0, 0.75f}});
}

TEST_F(UIIncrementableGaugeTest, WithoutSmoothingEachLevelTakesOneFrameShowingTheTarget) {
    gauge->SetTargetValue(0.6f, 3);
    ExpectFrames(0.01f, {{1, 0.6f}, {2, 0.6f}, {3, 0.6f}, {3, 0.6f}});
    gauge->SetTargetValue(0.2f, 1);
    ExpectFrames(0.01f, {{2, 0.2f}, {1, 0.2f}, {1, 0.2f}});
}

}  // namespace
