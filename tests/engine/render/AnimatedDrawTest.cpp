/*
 * Renders small scenes off screen and reads back pixels to check how animator motion and particles
 * reach the picture. Each test places a camera, builds its objects, advances the engine and then
 * compares the colour at a projected world point. Time has to advance before Frame is called,
 * because the pixels show the state the engine has reached by then.
 */
#include "engine/reflect/Assets.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTestSupport.h"

namespace {

using render_test::MakeMaterial;
using render_test::PixelNear;

struct AnimatedDrawTest : render_test::OffscreenFixture {
    // Owns the parsed controller while the animator holds only a raw pointer to it. A second call
    // to Animate replaces it, so a test can have one animated object at a time.
    std::unique_ptr<engine::Asset> controller;

    // An animator whose only state plays `motion` (JSON) for one second.
    engine::Animator* Animate(engine::GameObject* go, const char* motion) {
        std::vector<std::string> errors;
        controller = engine.GetAssets().ParseAsset(
            engine::Json::parse(std::string(R"({"type": "AnimatorController", "defaultState": "S",
                "states": [{"name": "S", "duration": 1, "motion": )") +
                                motion + "}]}"),
            "animators/test.json", &engine::TypeOf<engine::AnimatorController>(), errors);
        // On a parse error this reports the first message but does not stop, and the animator is
        // then given a null controller.
        EXPECT_TRUE(controller) << (errors.empty() ? "" : errors[0]);
        auto* animator = go->AddComponent<engine::Animator>();
        animator->controller = static_cast<const engine::AnimatorController*>(controller.get());
        return animator;
    }
};

TEST_F(AnimatedDrawTest, AnAnimatorsMotionMovesWhatIsDrawnButNotTheObject) {
    engine::Camera* cam = AddCamera({0, 1, -2}, {0, 0, 0});
    auto red = MakeMaterial("unlit", {1, 0, 0, 1});
    engine::GameObject* body =
        AddMesh("Body", engine.Get<engine::MeshLibrary>().Get("Cube"), nullptr, {0, 0, 6});
    engine::GameObject* part =
        AddMesh("Part", engine.Get<engine::MeshLibrary>().Get("Cube"), red.get(), {0, 0, 0});
    part->transform()->SetParent(body->transform(), false);
    // With the body's own cube switched off, only the red child is visible, so the test also shows
    // that the motion carries over to children.
    body->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    Animate(body, R"({"kind": "Jump", "amplitude": 2})");
    // Half of the one-second state puts the jump at its peak, the full amplitude of 2. The red
    // cube must therefore appear at y = 2 and leave its resting place black, while the transform
    // still reports y = 0.
    engine.RunFor(0.5);  // the top of the jump
    engine::Image image = Frame();
    EXPECT_TRUE(PixelNear(image, cam->WorldToScreenPoint({0, 2, 6}), {255, 0, 0, 255}, 2));
    EXPECT_TRUE(PixelNear(image, cam->WorldToScreenPoint({0, 0.3f, 6}), {0, 0, 0, 255}, 2));
    EXPECT_EQ(part->transform()->position(), glm::vec3(0, 0, 6));
}

TEST_F(AnimatedDrawTest, AFadingMotionBlendsAnOpaqueMaterial) {
    engine::Camera* cam = AddCamera({0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1});
    auto red = MakeMaterial("unlit", {1, 0, 0, 1});
    engine::GameObject* body =
        AddMesh("Body", engine.Get<engine::MeshLibrary>().Get("Cube"), red.get(), {0, 0, 6});
    // Equal ends hold alpha at 0.5 whatever the time. Half red over the blue background gives 0.5
    // * 255, about 128, in both channels; a material still drawn as opaque would give pure red.
    Animate(body, R"({"kind": "Fade", "from": 0.5, "to": 0.5})");
    engine.Tick();
    EXPECT_TRUE(PixelNear(Frame(), cam->WorldToScreenPoint({0, 0, 6}), {128, 0, 128, 255}, 3));
}

TEST_F(AnimatedDrawTest, ParticlesAreDrawnAsSoftSpritesFacingTheCamera) {
    engine::Camera* cam = AddCamera({0, 0, 0}, {0, 0, 0});
    engine::GameObject* go = engine.CreateGameObject("Sparks");
    go->transform()->SetPosition({0, 0, 8});
    auto* sparks = go->AddComponent<engine::ParticleSystem>();
    // Automatic emission is off and the single particle neither moves nor expires during the test,
    // so its place and the count of 1 are predictable.
    sparks->playOnAwake = false;
    sparks->startSpeed = 0;
    sparks->startSize = 2;
    sparks->startLifetime = 10;
    sparks->startColor = {0, 1, 0, 1};
    sparks->Emit(1);
    engine.Tick();
    engine::Image image = Frame();
    EXPECT_EQ(renderer->LastFrameStats().particles, 1);
    EXPECT_TRUE(PixelNear(image, cam->WorldToScreenPoint({0, 0, 8}), {0, 255, 0, 255}, 3));
    // Round and soft: the sprite's corner stays clear, half-way out is still solid.
    EXPECT_TRUE(PixelNear(image, cam->WorldToScreenPoint({0.95f, 0.95f, 8}), {0, 0, 0, 255}, 3));
    // A size of 2 means a radius of 1. The corner point lies about 1.34 from the centre, outside
    // the disc, while 0.45 is well within its solid part.
    EXPECT_TRUE(PixelNear(image, cam->WorldToScreenPoint({0.45f, 0, 8}), {0, 255, 0, 255}, 3));
}

}  // namespace
