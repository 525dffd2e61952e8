// The shipped runners' blob shadows are on the "Shadows" sorting layer: in the running
// game each shadow is blended before (under) every other transparent thing, even a body
// right above it that the distance sort alone would draw first.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/TempDataFolder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/GameScene.h"
#include "game/level/AppController.h"

namespace {

int DrawnAt(const engine::Renderer& renderer, const engine::MeshRenderer* r) {
    const auto& order = renderer.LastDrawOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == r) return int(i);
    return -1;
}

TEST(ShadowDrawOrder, ARunnersShadowIsBlendedBeforeItsSeeThroughBody) {
    testing_support::TempDataFolder data;
    engine::Engine engine;
    engine::Renderer& renderer = engine.Get<engine::Renderer>();
    renderer.showFrameTime = false;
    engine::WindowOptions window;
    window.offscreen = true;
    window.width = 270;
    window.height = 480;
    ASSERT_TRUE(renderer.OpenWindow(window));
    std::string error;
    AppController* app = GameScene::Load(engine, error);
    ASSERT_NE(app, nullptr) << error;
    GameScene::AddAutoplayBot(engine, *app, 1);

    // Play until a runner's shadow is drawn.
    const engine::MeshRenderer* shadow = nullptr;
    for (int frame = 0; frame < 900 && !shadow; ++frame) {
        engine.Tick(1.0f / 60.0f);
        for (const engine::MeshRenderer* r : renderer.LastDrawOrder())
            if (r->gameObject()->name == "Shadow" && r->transform()->parent()->Find("Model")) shadow = r;
    }
    ASSERT_NE(shadow, nullptr) << "no runner was drawn";
    auto* body =
        shadow->transform()->parent()->Find("Model")->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);

    // The body made see-through, as a fading runner is: both now blend, the shadow first.
    auto seeThrough = std::make_unique<engine::Material>(*body->material);
    seeThrough->color.a = 0.5f;
    seeThrough->transparent = true;
    body->material = seeThrough.get();
    engine.Tick(1.0f / 60.0f);
    ASSERT_GE(DrawnAt(renderer, body), 0);
    EXPECT_LT(DrawnAt(renderer, shadow), DrawnAt(renderer, body));

    // Without its layer the shadow, a little nearer the camera, would be blended over the body.
    const_cast<engine::MeshRenderer*>(shadow)->SetSortingLayer("Default");
    engine.Tick(1.0f / 60.0f);
    EXPECT_GT(DrawnAt(renderer, shadow), DrawnAt(renderer, body));
    body->material = nullptr;  // the material made here goes first
}

}  // namespace
