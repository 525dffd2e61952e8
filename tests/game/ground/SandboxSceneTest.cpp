// The painting sandbox (scenes/sandbox.json, `landbrush --sandbox`): its saved ground is
// loaded at the start, the left mouse button paints land where the pointer meets the
// ground, the right one erases it, and the brush's preview follows the pointer.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Camera.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/ground/PaintOnClick.h"
#include "game/ground/PaintOnClickVisualizer.h"
#include "game/ground/PositionFromScreenPos.h"

namespace {

using Type = GroundTypeDetection::Type;

struct Sandbox : ::testing::Test {
    engine::Engine engine;
    PaintOnClick* brush = nullptr;
    PaintOnClickVisualizer* preview = nullptr;

    void SetUp() override {
        engine::GameObject* prototype = engine.GetAssets().LoadTemplate("scenes/sandbox.json");
        ASSERT_NE(prototype, nullptr);
        engine::GameObject* scene = engine.Instantiate(*prototype);
        brush = scene->GetComponentInChildren<PaintOnClick>();
        preview = scene->GetComponentInChildren<PaintOnClickVisualizer>();
        ASSERT_NE(brush, nullptr);
        ASSERT_NE(preview, nullptr);
        engine.RunFrames(2);
    }
    Type Below(float x, float z) {
        engine.Get<engine::PhysicsWorld>().SyncTransforms();
        engine::RaycastHit hit;
        return GroundTypeDetection::GetGroundTypeBelow(engine, {x, 0, z}, hit,
                                                       engine::Layers::GetMask({"Pathfinding"}));
    }
    // The pointer over world (x, z) on the brush's plane.
    glm::vec2 Screen(float x, float z) {
        const float y = brush->positionFromScreenPos->m_Plane().ClosestPointOnPlane({x, 0, z}).y;
        return glm::vec2(engine::Camera::MainOf(engine)->WorldToScreenPoint({x, y, z}));
    }
    void Button(bool down, int button, glm::vec2 at) {
        engine.Get<engine::Input>().Feed(engine::InputEvent::MouseButton(down, button, at));
    }
};

TEST_F(Sandbox, LoadsItsSavedGroundPaintsWithTheLeftButtonAndErasesWithTheRight) {
    EXPECT_EQ(Below(-13, 0), Type::Solid);  // the saved side island
    EXPECT_EQ(Below(0, 0), Type::Solid);    // the saved start land
    EXPECT_NE(Below(8, -20), Type::Solid);  // open water

    const glm::vec2 water = Screen(8, -20);
    engine.Get<engine::Input>().Feed(engine::InputEvent::MouseMove(water));
    engine.RunFrames(2);
    ASSERT_TRUE(preview->graphic->gameObject()->activeSelf());
    EXPECT_LT(glm::distance(glm::vec2(preview->graphic->position().x, preview->graphic->position().z),
                            glm::vec2(8, -20)),
              0.1f);

    Button(true, 0, water);
    engine.RunFrames(5);
    Button(false, 0, water);
    engine.RunFrames(2);
    EXPECT_EQ(Below(8, -20), Type::Solid);

    Button(true, 1, water);
    engine.RunFrames(5);
    Button(false, 1, water);
    engine.RunFrames(2);
    EXPECT_NE(Below(8, -20), Type::Solid);
    EXPECT_EQ(Below(-13, 0), Type::Solid);  // far from the brush, untouched
}

}  // namespace
