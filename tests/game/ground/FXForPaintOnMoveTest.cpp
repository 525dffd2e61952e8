/*
 * Checks when effects are spawned beside a moving painter, how large they are and under which
 * parent. The fixture puts the painter and its effect spawner on one object. The tests set the
 * painter's mode, run frames at 60 a second, then find the spawned copies by name among the
 * children of Core. No ground is assigned to the painter, since its mode and radius are what these
 * tests rely on.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/ground/FXForPaintOnMove.h"
#include "game/ground/GroundTestSupport.h"
#include "game/ground/PositionsHistory.h"
#include "support/Asserts.h"
#include "toolkit/foundation/PooledObject.h"

namespace {

using Mode = PaintOnMove::Mode;

struct FXForPaintOnMoveTest : GroundScene {
    engine::GameObject* mover = nullptr;
    PaintOnMove* painter = nullptr;
    FXForPaintOnMove* fx = nullptr;
    // Member initialisers run after the GroundScene base has made the engine and before the
    // constructor body hands both templates to the spawner.
    Tessel::FX* paintFx = Effect("PaintFx");
    Tessel::FX* unpaintFx = Effect("UnpaintFx");

    FXForPaintOnMoveTest() {
        mover = engine.CreateGameObject("Mover", core->transform());
        mover->SetActive(false);
        mover->AddComponent<PositionsHistory>();
        painter = mover->AddComponent<PaintOnMove>();
        fx = mover->AddComponent<FXForPaintOnMove>();
        fx->paintOnMove = painter;
        fx->paintFxPrefab = paintFx;
        fx->unpaintFxPrefab = unpaintFx;
        mover->transform()->SetPosition({3, 0, 4});
        mover->transform()->SetLocalScale({1, 0.5f, 1});
        mover->SetActive(true);
    }
    Tessel::FX* Effect(const char* name) {
        engine::GameObject* go = engine.CreateGameObject(name, engine.PrototypeRoot());
        go->AddComponent<Tessel::Pooling::PooledObject>();
        return go->AddComponent<Tessel::FX>();
    }
    // The effects spawned so far under the mover's parent, by template name.
    std::vector<engine::Transform*> Spawned(const std::string& prefix) {
        std::vector<engine::Transform*> out;
        // Matching the start of the name keeps PaintFx and UnpaintFx apart and leaves out the
        // mover, which is a child of Core too.
        for (engine::Transform* t : core->transform()->children())
            if (t->gameObject()->name.rfind(prefix, 0) == 0) out.push_back(t);
        return out;
    }
};

TEST_F(FXForPaintOnMoveTest, FillSpawnsPaintEffectsSizedToTheBrushUnderTheMoversParent) {
    painter->mode = Mode::Fill;
    fx->timeForFxPaint = 0.11f;  // clear of frame boundaries, so float sums cannot tip it
    engine.RunFrames(60);
    // Game time must pass lastFxSpawnTime + 0.11: at 7/60 s, then every 7 frames.
    std::vector<engine::Transform*> spawned = Spawned("PaintFx");
    EXPECT_EQ(spawned.size(), 8u);
    EXPECT_TRUE(Spawned("UnpaintFx").empty());
    const float s = painter->currentPaintRadius() + paintableDef.bridgeWidthSmooth;
    EXPECT_EQ(painter->currentPaintRadius(), 1.0f);
    const engine::Transform* last = spawned.back();
    // Radius plus band sets the width in x and z, while y keeps the mover's own scale of 0.5.
    EXPECT_EQ(last->localScale(), glm::vec3(s, 0.5f, s));
    EXPECT_LT(glm::length(last->position() - glm::vec3(3, 0, 4)), 1e-4f);
    EXPECT_NEAR(fx->lastFxSpawnTime, 56 / 60.0f, 1e-4);
}

TEST_F(FXForPaintOnMoveTest, UnfillSpawnsEraseEffectsAndIdleSpawnsNothing) {
    painter->mode = Mode::DoNothing;
    engine.RunFrames(30);
    EXPECT_TRUE(Spawned("PaintFx").empty());
    EXPECT_TRUE(Spawned("UnpaintFx").empty());
    painter->mode = Mode::UnFill;
    fx->timeForFxUnpaint = 0.21f;
    fx->timeForFxPaint = 0.11f;
    engine.RunFrames(30);  // from 0.5 s to 1 s: at 31/60 s (past 0 + 0.21), then every 13 frames
    std::vector<engine::Transform*> spawned = Spawned("UnpaintFx");
    // Frames 31, 44 and 57 spawn; the next would be frame 70, past the 60 run so far.
    EXPECT_EQ(spawned.size(), 3u);
    const float s = painter->currentPaintRadius() + paintableDef.bridgeWidthSmooth;
    EXPECT_EQ(spawned.back()->localScale(), glm::vec3(s));
    // The two modes share the last spawn time: filling right after waits for it.
    painter->mode = Mode::Fill;
    // The last erase effect came at 57/60 s. Frame 61 is only 4/60 = 0.067 s later, short of the
    // 0.11 s fill interval; a separate fill time, still at 0, would have let one spawn.
    const float last = fx->lastFxSpawnTime;
    engine.RunFrames(1);
    EXPECT_EQ(fx->lastFxSpawnTime, last);
}

TEST_F(FXForPaintOnMoveTest, AMissingFillEffectAssertsOnceAndNothingSpawns) {
    fx->paintFxPrefab.Reset();
    painter->mode = Mode::Fill;
    // Comparing the whole list also fixes the count: a second assert within the 60 frames would
    // fail the test.
    EXPECT_EQ(testsupport::AssertsDuring([&] { engine.RunFrames(60); }),
              std::vector<std::string>{"FXForPaintOnMove on Mover: no paintFxPrefab in fill mode"});
    EXPECT_TRUE(Spawned("PaintFx").empty());
}

}  // namespace
