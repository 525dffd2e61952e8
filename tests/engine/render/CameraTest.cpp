/*
 * Checks the camera's conversions between world, viewport and screen space, the choice of the main
 * camera, and the handling of bad clip settings. The fixture puts cameras on an engine of its own;
 * the tests then set camera fields or the Screen size and compare results with hand-worked values
 * or with the inverse conversion. A converted point keeps its depth in front of the camera as z,
 * which the way back needs.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

using engine::Camera;

// GoogleTest builds a new fixture for each test, so no camera made in one test can turn up as the
// main camera of another.
struct CameraFixture : ::testing::Test {
    engine::Engine engine;
    Camera* MakeCamera(const char* name, glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f)) {
        engine::GameObject* go = engine.CreateGameObject(name);
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(CameraFixture, ProjectsRightUpAndDepthTheWayTheTransformPoints) {
    engine.Get<engine::Screen>().SetSize(800, 600);
    Camera* cam = MakeCamera("Cam", {0, 0, 0});
    // Half the height seen at depth 10: a 60° vertical field leaves 30° above the axis, so 10 ×
    // tan 30° ≈ 5.77. Times 800 / 600 that is the half-width, about 7.70.
    const float top = 10.0f * std::tan(glm::radians(30.0f));  // default fov 60
    struct Case {
        glm::vec3 world, viewport;
    } cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},
        {{0, top, 10}, {0.5f, 1.0f, 10}},
        {{0, -top, 10}, {0.5f, 0.0f, 10}},
        {{top * 800.0f / 600.0f, 0, 10}, {1.0f, 0.5f, 10}},  // +x is the right edge
        {{0, 0, -5}, {0.5f, 0.5f, -5}},                      // behind: negative depth
    };
    for (const Case& c : cases) ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport, 1e-4f, "viewport");
    ExpectNear(cam->WorldToScreenPoint({0, top, 10}), {400, 600, 10}, 1e-2f, "screen, origin bottom-left");
    EXPECT_FLOAT_EQ(cam->aspect(), 800.0f / 600.0f);
}

TEST_F(CameraFixture, ScreenAndWorldConversionsRoundTripForAMovedAndTurnedCamera) {
    engine.Get<engine::Screen>().SetSize(720, 1280);
    Camera* cam = MakeCamera("Cam", {3, 12, -8}, {50, 20, 0});
    cam->fieldOfView = 45;
    glm::vec3 points[] = {{0, 0, 0}, {5, -2, 10}, {-7, 3, 4}, {3, 0, 30}};
    for (glm::vec3 p : points) {
        glm::vec3 s = cam->WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0.0f);
        // The depth in s.z picks one point on the pixel's ray, so the inverse takes all three
        // components.
        ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f, "screen round trip");
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, 1e-3f, "viewport round trip");

        // The ray through the point's pixel starts on the near plane and passes through it.
        engine::Ray ray = cam->ScreenPointToRay(glm::vec2(s));
        glm::vec3 along = p - ray.origin;
        // The cross product shows that p lies on the ray's line, with a tolerance that grows with
        // distance. It cannot tell forward from backward, so the dot product does.
        EXPECT_NEAR(glm::length(glm::cross(along, ray.direction)), 0.0f, 1e-3f * glm::length(along));
        EXPECT_GT(glm::dot(along, ray.direction), 0.0f);
        EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-4f);
    }
}

TEST_F(CameraFixture, AspectFollowsTheScreenSize) {
    Camera* cam = MakeCamera("Cam", {0, 0, 0});
    // The size changes after the camera exists, so the conversion has to pick up the new aspect:
    // 1000 / 500 = 2, which puts the right edge at 2 × 5.77 ≈ 11.55.
    engine.Get<engine::Screen>().SetSize(1000, 500);
    glm::vec3 edge = cam->ViewportToWorldPoint({1, 0.5f, 10});
    EXPECT_NEAR(edge.x, 2 * 10 * std::tan(glm::radians(30.0f)), 1e-3f);
}

TEST_F(CameraFixture, MainIsTheFirstTaggedEnabledCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::MainOf(engine), nullptr);
    Camera* a = MakeCamera("A", {0, 0, 0});
    Camera* b = MakeCamera("B", {0, 0, 0});
    EXPECT_EQ(Camera::MainOf(engine), a);
    b->taggedMain = true;
    EXPECT_EQ(Camera::MainOf(engine), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::MainOf(engine), a);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::MainOf(engine), nullptr);
    // With A inactive, B is the one candidate left, so destroying it must leave null and not a
    // stale pointer.
    b->SetEnabled(true);
    engine.DestroyImmediate(b->gameObject());
    EXPECT_EQ(Camera::MainOf(engine), nullptr);
}

TEST_F(CameraFixture, UnusableClipSettingsAreLoggedOnceAndCorrected) {
    engine::LogCapture log;
    Camera* cam = MakeCamera("Broken", {0, 0, 0});
    cam->nearClipPlane = 0;
    cam->farClipPlane = -1;
    cam->fieldOfView = 0;
    // Two conversions in each of three passes give six chances to warn, yet the count below must
    // be 1.
    for (int i = 0; i < 3; ++i) {
        glm::vec3 v = cam->WorldToViewportPoint({1, 1, 10});
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << i;
        engine::Ray r = cam->ScreenPointToRay(glm::vec2(10, 10));
        EXPECT_TRUE(std::isfinite(r.origin.x) && std::isfinite(r.direction.z)) << i;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Camera 'Broken'"), 1);
}

}  // namespace
