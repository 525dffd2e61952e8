/*
 * Drives a player's input handlers over a small painted ground and checks what a stroke leaves
 * behind: ground values, stroke colour, last dab position, time scale and the ground's changed
 * mark. Tests set the finger with PointAt and then call InputDown, InputMove and InputUp or
 * InputCancel. The handlers get an empty vector, so a position must be set with PointAt before the
 * call that should use it. PaintAt reads 255 for land and 0 for water.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/input/Player.h"
#include "game/support/PaintWorld.h"
#include "toolkit/feedback/VibrationManager.h"

namespace {

using game_test::PaintWorld;
using Input = Player::CurrentInput;

// Button mode, no clamping; a ground with a vertex every 0.5 units and no soft band, so
// that a dab of radius 0.1 raises exactly the vertex it lands on.
struct DabSpacing : ::testing::Test {
    PaintWorld world{[](CoreDef& def, PaintableDef& paint) {
        def.isInputButton = true;
        def.isClampPaintX = false;
        paint.bridgeWidthSmooth = 0;
    }};
    DabSpacing() {
        // Two vertices per unit give the 0.5 spacing. The old tiles are dropped before Setup runs
        // again, so no tile built at the earlier resolution stays in use.
        world.ground->resolution = 2;
        world.ground->tiles.reset();
        world.ground->Setup();
        world.player->radiusPaint = 0.1f;
        world.player->pointInterpolationDistance = 1;
    }
};

TEST_F(DabSpacing, AMoveLaysDabsASpacingApartEndingOnTheFinger) {
    world.PointAt(12, 5);
    world.player->InputDown({});
    world.PointAt(14.5f, 5);  // 2.5 units: dabs 1.5, 0.5 and 0 units short of the finger
    world.player->InputMove({});
    // The press paints 12. Steps of one unit from there give 13 and 14, and the last dab goes on
    // the finger at 14.5. So 12.5 and 13.5 stay 0 between dabs, and 15 stays 0 beyond the finger.
    const struct {
        float x;
        bool painted;
    } vertices[] = {{12, true}, {12.5f, false}, {13, true}, {13.5f, false},
                    {14, true}, {14.5f, true},  {15, false}};
    for (const auto& v : vertices) EXPECT_EQ(world.PaintAt(v.x, 5), v.painted ? 255 : 0) << "x " << v.x;
    // The remembered position is the finger's 14.5, not the last whole step at 14.
    EXPECT_NEAR(world.player->lastpaintColorPosition.x, 14.5f, 1e-3);
}

TEST_F(DabSpacing, AMoveShorterThanTheSpacingLaysOneDabAndNoMoveLaysNoneButStillVibrates) {
    world.PointAt(12, 5);
    world.player->InputDown({});
    // Half a unit is less than the spacing of 1, so the only dab of this move is the one on the
    // finger.
    world.PointAt(12.5f, 5);
    world.player->InputMove({});
    EXPECT_EQ(world.PaintAt(12.5f, 5), 255);
    world.player->radiusPaint = 5;  // a dab now would paint around the finger
    // Capturing starts after the first move, so the count below belongs to the motionless move
    // alone.
    engine::LogCapture log;
    world.player->InputMove({});  // the finger did not move
    // 13 lies 0.5 from the finger, well inside the radius of 5, so a 0 here proves that no dab was
    // laid.
    EXPECT_EQ(world.PaintAt(13, 5), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "MEDIUM"), 1);  // vibrated, or throttled: asked either way
}

TEST_F(DabSpacing, ASpacingOfZeroLaysOneDabPerMoveInsteadOfLoopingForever) {
    world.player->pointInterpolationDistance = 0;
    world.PointAt(12, 5);
    world.player->InputDown({});
    world.PointAt(14, 5);
    engine::LogCapture log;
    world.player->InputMove({});
    EXPECT_EQ(world.PaintAt(14, 5), 255);
    // The halfway point stays 0: with no usable step, the move paints at its end and nowhere
    // between.
    EXPECT_EQ(world.PaintAt(13, 5), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "pointInterpolationDistance"), 1);
}

TEST(Player, TheGameRunsSlowlyWhileTheFingerIsDownAndTheGroundIsMarkedChangedWhenItLifts) {
    PaintWorld world;
    world.PointAt(12, 5);
    world.player->InputDown({});
    EXPECT_FLOAT_EQ(world.engine.Time().timeScale, world.def.timeScaleWhenEditing);
    world.PointAt(13, 5);
    world.player->InputMove({});
    EXPECT_FALSE(world.dirty->isDirty);  // not during the stroke
    world.player->InputUp();
    EXPECT_FLOAT_EQ(world.engine.Time().timeScale, 1);
    EXPECT_TRUE(world.dirty->isDirty);
    // One tick ends the changed mark, so whoever depends on it has to look during the frame in
    // which the finger lifted.
    world.engine.Tick();
    EXPECT_FALSE(world.dirty->isDirty);  // for that frame only
    world.player->InputDown({});
    // A cancelled stroke restores the time scale as a lift does, but does not mark the ground as
    // changed.
    world.player->InputCancel();
    EXPECT_FLOAT_EQ(world.engine.Time().timeScale, 1);
    EXPECT_FALSE(world.dirty->isDirty);
}

TEST(Player, APressWhoseProjectionFailsLaysNothingButKeepsTheGameSlowedUntilTheFingerLifts) {
    PaintWorld world([](CoreDef& def, PaintableDef&) { def.isInputButton = false; });
    // glm::quat takes w first, so this is the identity rotation.
    world.camera->transform()->SetRotation(glm::quat(1, 0, 0, 0));  // looking along the plane
    world.PointAt(12, 5);
    world.player->InputDown({});
    EXPECT_FLOAT_EQ(world.engine.Time().timeScale, world.def.timeScaleWhenEditing);
    // Outside button mode a successful press would choose Paint or Unpaint here; None shows that
    // the choice was never made.
    EXPECT_EQ(world.player->currentInput(), Input::None);
    EXPECT_TRUE(world.ground->tiles->empty());
    world.player->InputUp();
    EXPECT_FLOAT_EQ(world.engine.Time().timeScale, 1);
}

TEST(Player, TheGroundUnderThePressChoosesPaintOnLandAndEraseOnWaterForTheWholeStroke) {
    PaintWorld world([](CoreDef& def, PaintableDef&) {
        def.isInputButton = false;
        def.isClampPaintX = false;
    });
    world.PaintDisc(5, 5, 4);
    world.engine.Tick();  // the tiles' colliders follow their heights by the next physics step
    ASSERT_EQ(world.PaintAt(5, 5), 255);

    world.PointAt(5, 5);
    world.player->InputDown({});
    EXPECT_EQ(world.player->currentInput(), Input::Paint);
    EXPECT_EQ(world.player->currentColor, Player::kPaintColor);
    world.player->InputUp();
    EXPECT_EQ(world.player->currentInput(), Input::None);

    world.PointAt(25, 5);  // open water: no tile below at all
    world.player->InputDown({});
    EXPECT_EQ(world.player->currentInput(), Input::Unpaint);
    EXPECT_EQ(world.player->currentColor, Player::kUnpaintColor);
    world.PointAt(5, 5);  // dragging onto land keeps erasing
    world.player->InputMove({});
    EXPECT_EQ(world.player->currentInput(), Input::Unpaint);
    // This point was 255 before the drag, so the 0 comes from the erasing stroke passing onto
    // land.
    EXPECT_EQ(world.PaintAt(5, 5), 0);
}

TEST(Player, InButtonModeTheStrokeKeepsTheButtonsColourAndLeavesCurrentInputNone) {
    PaintWorld world([](CoreDef& def, PaintableDef&) {
        def.isInputButton = true;
        def.isClampPaintX = false;
    });
    world.PaintDisc(5, 5, 4);
    world.engine.Tick();
    world.player->UnpaintMode();  // the erase button
    world.PointAt(25, 5);
    world.player->InputDown({});
    // In button mode currentInput stays None during the stroke, so currentColor is what tells
    // painting from erasing.
    EXPECT_EQ(world.player->currentInput(), Input::None);
    EXPECT_EQ(world.player->currentColor, Player::kUnpaintColor);
    world.player->InputUp();
    world.player->PaintMode();
    world.PointAt(5, 5);
    world.player->InputDown({});
    EXPECT_EQ(world.player->currentInput(), Input::None);
    EXPECT_EQ(world.player->currentColor, Player::kPaintColor);
}

TEST(Player, PaintingIsClampedAroundTheSectionsOffsetButErasingIsNot) {
    PaintWorld world([](CoreDef& def, PaintableDef&) {
        def.isInputButton = true;
        def.isClampPaintX = true;
        def.clampPaintX = {-5, 5};
    });
    // The clamp range moves with the section: -5 to 5 around an offset of 10 allows x from 5 to
    // 15. Both 18 and 21 therefore end at 15.
    world.section->offsetX = 10;
    world.PointAt(18, 5);
    world.player->InputDown({});
    EXPECT_NEAR(world.player->lastpaintColorPosition.x, 15, 1e-3);
    world.PointAt(21, 5);
    world.player->InputMove({});
    EXPECT_NEAR(world.player->lastpaintColorPosition.x, 15, 1e-3);
    world.player->InputUp();

    world.player->UnpaintMode();
    world.PointAt(18, 5);
    world.player->InputDown({});
    EXPECT_NEAR(world.player->lastpaintColorPosition.x, 18, 1e-3);
    // -3 is below the lower limit of 5, as 18 was above the upper one, so erasing is shown to pass
    // both ends of the range.
    world.PointAt(-3, 5);
    world.player->InputMove({});
    EXPECT_NEAR(world.player->lastpaintColorPosition.x, -3, 1e-3);
}

}  // namespace
