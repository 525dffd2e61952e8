/*
 * Drives painting by mouse through the engine's real input, from button events to vertex colours,
 * tile mesh versions and the brush preview. The fixture aims a camera straight down at one tile;
 * tests feed button events at the screen centre and tick the engine, which lets the painter act on
 * them. The last test uses an engine of its own to check the unscaled clock given to shaders.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderGlobals.h"
#include "game/ground/GroundTestSupport.h"
#include "game/ground/PaintOnClick.h"
#include "game/ground/PaintOnClickVisualizer.h"
#include "game/ground/PositionFromScreenPos.h"
#include "game/ground/UnscaledTimeShader.h"

namespace {

struct ClickFixture : GroundScene {
    engine::Camera* camera = nullptr;
    PaintableTiled* ground = nullptr;
    PaintOnClick* painter = nullptr;
    engine::GameObject* preview = nullptr;

    ClickFixture() {
        engine::GameObject* cam = engine.CreateGameObject("Camera");
        // The quarter turn about x points the camera down, so the screen centre falls on x = 5, z
        // = 5, the middle of tile (0, 0).
        cam->transform()->SetPositionAndRotation({5, 30, 5},
                                                 glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        camera = cam->AddComponent<engine::Camera>();
        // Left unprepared: PaintOnClick prepares it before its first frame.
        ground = engine.CreateGameObject("Ground", core->transform())->AddComponent<PaintableTiled>();
        ground->tilePrefab = engine.GetAssets().LoadTemplate<Paintable>("ground/tile.json");
        engine::GameObject* go = engine.CreateGameObject("Painter", core->transform());
        // Kept inactive until the painter, projection and visualizer refer to each other and to
        // the ground.
        go->SetActive(false);
        auto* projection = go->AddComponent<PositionFromScreenPos>();
        painter = go->AddComponent<PaintOnClick>();
        painter->paintable = ground;
        painter->positionFromScreenPos = projection;
        preview = engine.CreateGameObject("Preview", core->transform());
        auto* visualizer = go->AddComponent<PaintOnClickVisualizer>();
        visualizer->paintOnClick = painter;
        visualizer->graphic = preview->transform();
        go->SetActive(true);
    }
    void Button(int button, bool down) {
        const glm::vec2 centre(camera->pixelWidth() / 2.0f, camera->pixelHeight() / 2.0f);
        engine.Get<engine::Input>().Feed(engine::InputEvent::MouseButton(down, button, centre));
    }
    uint8_t CentreAlpha() {
        Paintable* tile = ground->FindTile({0, 0});
        // A tile exists only after paint has reached it, so a missing one reads as unpainted. Row
        // 25, column 25 is the middle of its 51 x 51 vertices.
        return tile ? tile->VertColors()[25 * 51 + 25].a : 0;
    }
};

TEST_F(ClickFixture, HoldingThePrimaryButtonPaintsAndSendsTheTilesEveryFrame) {
    Button(0, true);
    engine.Tick();
    ASSERT_TRUE(ground->tiles) << "prepared before the first frame";
    EXPECT_EQ(CentreAlpha(), 255);
    const engine::Mesh& mesh = *ground->FindTile({0, 0})->TileMesh();
    uint64_t version = mesh.Version();
    for (int frame = 0; frame < 3; ++frame) {
        engine.Tick();
        EXPECT_GT(mesh.Version(), version) << "a dab every frame, though nothing changes any more";
        version = mesh.Version();
    }
    Button(0, false);
    engine.RunFrames(2);
    // The release counts from the next frame on: neither of the two frames sends the mesh again.
    EXPECT_EQ(mesh.Version(), version);
    EXPECT_TRUE(preview->activeSelf());
    EXPECT_NEAR(preview->transform()->position().x, 5, 1e-3);
    // The preview outlives the release and sits at 0.9 of the painted height, 5.886.
    EXPECT_NEAR(preview->transform()->position().y, 0.9f * 6.54f, 1e-3);
    EXPECT_EQ(preview->transform()->localScale(), glm::vec3(17)) << "radius 1 + band 16";
}

TEST_F(ClickFixture, TheSecondaryButtonErasesAfterThePrimaryOneInTheSameFrame) {
    Button(0, true);
    engine.Tick();
    Button(1, true);
    engine.Tick();
    // Both buttons are down, so 0 means the erase came last; the opposite order would leave 255.
    EXPECT_EQ(CentreAlpha(), 0);
    Button(1, false);
    engine.Tick();
    // The primary button was never released, so one frame without the secondary paints the centre
    // again.
    EXPECT_EQ(CentreAlpha(), 255);
}

TEST_F(ClickFixture, WhenThePointerMissesThePlaneThePreviewHidesAndNothingIsPainted) {
    camera->transform()->SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));  // looking up
    Button(0, true);
    engine.RunFrames(2);
    EXPECT_FALSE(preview->activeSelf());
    // The container exists, so the ground was prepared, but no dab has added a tile to it.
    EXPECT_TRUE(ground->tiles->empty());
}

TEST(UnscaledTimeShader, PublishesTheUnscaledTimeEveryFrameWhateverTheTimeScale) {
    engine::Engine engine;
    engine.CreateGameObject("Clock")->AddComponent<UnscaledTimeShader>();
    engine.SetTimeScale(0);
    engine.Tick(0.25f);
    engine.Tick(0.25f);
    // Two ticks of 0.25 add up to exactly 0.5 in floating point, so equality can be used; game
    // time stays at 0 under the zero scale.
    EXPECT_EQ(engine.Get<engine::ShaderGlobals>().GetFloat("_UnscaledTime"), 0.5f);
    EXPECT_EQ(engine.Time().time, 0);
}

}  // namespace
