/*
 * Checks where a ray from the pointer through the camera meets the plane that
 * PositionFromScreenPos keeps. The fixture wires a core definition, a camera 20 units up and the
 * projection object, so a test only has to place the pointer and ask for the hit. Feeding the
 * pointer also runs a frame, and the first frame fixes the plane; the object's pose must therefore
 * be set before it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/CoreDefProvider.h"
#include "game/core/PaintableDef.h"
#include "game/ground/PositionFromScreenPos.h"

namespace {

// Positive degrees tip the view down: 0 looks level, 90 straight down and -90 straight up.
glm::quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

struct ProjectionFixture : ::testing::Test {
    engine::Engine engine;
    PaintableDef paintable;
    CoreDef def;
    engine::Camera* camera = nullptr;
    PositionFromScreenPos* projection = nullptr;

    ProjectionFixture() {
        paintable.maxHeight = 4;
        def.paintableDef = &paintable;
        engine::GameObject* core = engine.CreateGameObject("Core");
        core->AddComponent<CoreDefProvider>()->coreDef = &def;
        engine::GameObject* cam = engine.CreateGameObject("Camera");
        cam->transform()->SetPositionAndRotation({0, 20, 0}, Pitch(90));  // looking straight down
        camera = cam->AddComponent<engine::Camera>();
        engine::GameObject* go = engine.CreateGameObject("Projection", core->transform());
        // With maxHeight 4, the plane comes out at -4 + 0.9 * 4 = -0.4, which is 20.4 below the
        // camera.
        go->transform()->SetPosition({0, -4, 0});
        projection = go->AddComponent<PositionFromScreenPos>();
    }
    void Pointer(glm::vec2 p) {
        engine.Get<engine::Input>().Feed(engine::InputEvent::MouseMove(p));
        engine.Tick();
    }
    // The ray through the centre runs along the camera's forward axis, so its angle to the plane
    // is exactly the camera's pitch.
    glm::vec2 Centre() const { return {camera->pixelWidth() / 2.0f, camera->pixelHeight() / 2.0f}; }
};

TEST_F(ProjectionFixture, ThePlaneLiesNineTenthsOfMaxHeightAboveTheObjectAndStaysThere) {
    Pointer(Centre());
    glm::vec3 hit;
    ASSERT_TRUE(projection->GetTargetPoint(hit));
    EXPECT_NEAR(glm::distance(hit, glm::vec3(0, -4 + 0.9f * 4, 0)), 0, 1e-4);
    projection->transform()->SetPosition({0, 10, 0});  // after the first frame: the plane stays
    Pointer(Centre() + glm::vec2(100, -200));
    ASSERT_TRUE(projection->GetTargetPoint(hit));
    EXPECT_NEAR(hit.y, -0.4f, 1e-4);
    // The camera looks straight down from y 20, so a depth of 20.4 puts the unprojected point at y
    // -0.4, on the plane.
    EXPECT_NEAR(glm::distance(hit, camera->ScreenToWorldPoint({Centre() + glm::vec2(100, -200), 20.4f})), 0,
                1e-3);
}

TEST_F(ProjectionFixture, TheObjectsRotationTiltsThePlane) {
    projection->transform()->SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    Pointer(Centre() + glm::vec2(150, 0));
    EXPECT_NEAR(glm::distance(projection->m_Plane().normal, projection->transform()->up()), 0, 1e-5);
    glm::vec3 hit;
    ASSERT_TRUE(projection->GetTargetPoint(hit));
    EXPECT_NEAR(projection->m_Plane().GetDistanceToPoint(hit), 0, 1e-4);
    // The offset of 3.6 is measured along the world's y, not along the tilted up axis; the latter
    // would leave this point about 0.48 off the plane.
    EXPECT_NEAR(projection->m_Plane().GetDistanceToPoint({0, -0.4f, 0}), 0, 1e-4);
    EXPECT_GT(std::fabs(hit.y + 0.4f), 0.1f);  // off the level plane
}

TEST_F(ProjectionFixture, ACameraLookingAlongOrAwayFromThePlaneOrNoCameraMissesWithTheOrigin) {
    Pointer(Centre());
    const struct {
        float pitch;
        const char* what;
    } cases[] = {{0, "parallel"}, {-90, "away"}};
    for (const auto& c : cases) {
        camera->transform()->SetRotation(Pitch(c.pitch));
        // Starts away from zero so that the check below proves a miss overwrites the result.
        glm::vec3 hit(7.0f);
        EXPECT_FALSE(projection->GetTargetPoint(hit)) << c.what;
        EXPECT_EQ(hit, glm::vec3(0.0f)) << c.what;
    }
    camera->gameObject()->SetActive(false);
    glm::vec3 hit(7.0f);
    EXPECT_FALSE(projection->GetTargetPoint(hit));
    EXPECT_EQ(hit, glm::vec3(0.0f));
}

}  // namespace
