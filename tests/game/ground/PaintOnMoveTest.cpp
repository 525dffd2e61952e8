/*
 * Checks the painter that lays or erases land as its object travels. The fixture sets a mover on a
 * prepared ground and records what each dab reports: 1 for a fill, -1 for an erase. Each step
 * moves the object and then ticks once, so the position history grows by a known amount, and the
 * tests predict from it when and where a dab lands. Results are read back from the tiles'
 * vertices.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/ground/GroundTestSupport.h"
#include "game/ground/PaintOnMove.h"
#include "game/ground/PositionsHistory.h"

namespace {

using Mode = PaintOnMove::Mode;

struct MoverFixture : GroundScene {
    PaintableTiled* ground = nullptr;
    engine::GameObject* mover = nullptr;
    PositionsHistory* history = nullptr;
    PaintOnMove* painter = nullptr;
    std::vector<float> told;

    MoverFixture() {
        ground = MakeGround();
        mover = engine.CreateGameObject("Mover", core->transform());
        mover->SetActive(false);
        history = mover->AddComponent<PositionsHistory>();
        history->distanceBetweenPoints = 0.5f;
        painter = mover->AddComponent<PaintOnMove>();
        painter->paintable = ground;
        painter->positionsHistory = history;
        painter->onPaint.Add([this](float v) { told.push_back(v); });
        // The quarter turn about y makes the object face +x, the direction Step moves it, so a dab
        // ahead of it has a larger x.
        mover->transform()->SetPositionAndRotation({2, 3, 5},
                                                   glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        mover->SetActive(true);
    }
    // One physics step per frame, moving `dx` along +x first.
    void Step(int steps, float dx = 0) {
        for (int i = 0; i < steps; ++i) {
            mover->transform()->SetPosition(mover->transform()->position() + glm::vec3(dx, 0, 0));
            // The move comes before the tick, so the physics step in that tick already sees the
            // new position.
            engine.Tick(0.02f);
        }
    }
    uint8_t AlphaAt(float x, float z) {
        Paintable* tile =
            ground->FindTile({static_cast<int>(std::floor(x / 10)), static_cast<int>(std::floor(z / 10))});
        // No tile reads the same as erased land, so a test that expects 0 must have painted there
        // first.
        if (!tile) return 0;
        // Vertices lie 0.2 apart (10 units over 50 quads): x = 4.6 gives column 23 and z = 5 gives
        // row 25.
        const int j = static_cast<int>(std::lround((x - std::floor(x / 10) * 10) / 0.2f));
        const int i = static_cast<int>(std::lround((z - std::floor(z / 10) * 10) / 0.2f));
        return tile->VertColors()[i * 51 + j].a;
    }
};

TEST_F(MoverFixture, TheRadiusRampsAtItsSpeedTowardsItsBoundedTargetOrTowardsNothing) {
    painter->mode = Mode::Fill;
    // The ramp is 20 units a second, 0.4 a step; the third step stops at the target of 1 instead
    // of reaching 1.2.
    const float fill[] = {0.4f, 0.8f, 1.0f};
    for (float expected : fill) {
        Step(1);
        EXPECT_NEAR(painter->currentPaintRadius(), expected, 1e-6);
    }
    painter->mode = Mode::DoNothing;
    const float shrink[] = {0.6f, 0.2f, 0.0f};  // 0 after three steps of 0.02 s
    for (float expected : shrink) {
        Step(1);
        EXPECT_NEAR(painter->currentPaintRadius(), expected, 1e-6);
    }
    painter->paintRadius = 5;
    Step(1);
    EXPECT_EQ(painter->paintRadius, 5) << "unbounded while maxPaintRadius is 0";
    painter->maxPaintRadius = 3;
    Step(1);
    // The bound is applied on a step even in DoNothing mode, and SetPaintRadius applies it at
    // once.
    EXPECT_EQ(painter->paintRadius, 3);
    painter->SetPaintRadius(4);
    EXPECT_EQ(painter->paintRadius, 3);
    painter->SetPaintRadius(2);
    EXPECT_EQ(painter->paintRadius, 2);
    EXPECT_TRUE(told.empty()) << "standing still lays no dab";
}

TEST_F(MoverFixture, FillLaysADabAheadAtGroundHeightEachTimeThePathGrowsPastPaintDistance) {
    painter->mode = Mode::Fill;
    Step(3, 0.6f);  // path 0, 0.5, 1.0: not past 1 yet
    EXPECT_TRUE(told.empty());
    Step(1, 0.6f);  // 1.5 > 0 + 1: a dab 0.2 ahead of x = 4.4
    ASSERT_EQ(told, (std::vector<float>{1}));
    EXPECT_EQ(painter->lastPaintDistance, 1.5f);
    EXPECT_EQ(AlphaAt(4.6f, 5), 255);
    const float groundY = ground->transform()->position().y;
    // Column 23 is x = 4.6, the dab's centre. The mover's own height of 3 plays no part in the
    // result.
    EXPECT_NEAR(ground->FindTile({0, 0})->Vertices().Height(25 * 51 + 23) + groundY, 6.54f, 1e-5);
    // The next dab needs a path past 2.5, and 2.5 itself is not enough; the one after needs more
    // than 4.0.
    Step(6, 0.6f);  // 3.0 and 4.5
    EXPECT_EQ(told, (std::vector<float>{1, 1, 1}));
}

TEST_F(MoverFixture, UnFillErasesTwentyOnePointSixUnitsBackAlongThePath) {
    // This strip is painted directly on the ground, so it adds nothing to told. It runs to x = 40
    // because 60 steps take the mover to 36.
    for (float x = 0; x <= 40; x += 0.5f) ground->ApplyPaint({x, 0, 5}, 2, {0, 0, 0, 1});
    painter->mode = Mode::UnFill;
    mover->transform()->SetPosition({0, 3, 5});
    std::vector<glm::vec2> erased;  // (object x, erase point x)
    // Both positions are taken as the dab is laid, because the mover may travel on after the last
    // one.
    painter->onPaint.Add([&](float) {
        erased.push_back(
            {mover->transform()->position().x, history->GetHistoryPosition(painter->UnpaintDistance()).x});
    });
    Step(60, 0.6f);
    EXPECT_NEAR(painter->UnpaintDistance(), 21.6f, 1e-5);  // (1 + 1 + 16) x 1.2
    ASSERT_FALSE(erased.empty());
    const glm::vec2 last = erased.back();
    // The history counts each recorded step as one spacing (0.5) although the mover travels 0.6
    // a step, and the object stands on its newest point, which counts as one spacing too: 21.6
    // back along the path is (21.6 / 0.5 - 1) steps of 0.6 in the world.
    EXPECT_NEAR(last.x - last.y, (21.6f / 0.5f - 1) * 0.6f, 1e-3f) << "21.6 back along the recorded path";
    // Snaps to the nearest vertex column, for example 9.48 to 9.4.
    EXPECT_EQ(AlphaAt(std::round(last.y * 5) / 5, 5), 0) << "erased there";
    EXPECT_EQ(AlphaAt(last.x, 5), 255) << "not under the object";
    EXPECT_TRUE(std::all_of(told.begin(), told.end(), [](float v) { return v == -1; }));
}

}  // namespace
