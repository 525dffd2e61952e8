#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ShaderGlobals.h"

namespace {

// What one engine sets up or builds is its own: a second engine alive at the same time
// sees none of it.
TEST(EngineState, TwoEnginesShareNoCamerasShaderValuesOrMeshes) {
    engine::Engine first, second;
    auto* camera = first.CreateGameObject("Cam")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::MainOf(first), camera);
    EXPECT_EQ(engine::Camera::MainOf(second), nullptr);
    auto* other = second.CreateGameObject("Cam")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::MainOf(first), camera);
    EXPECT_EQ(engine::Camera::MainOf(second), other);

    first.Get<engine::ShaderGlobals>().SetFloat("_UnscaledTime", 2.5f);
    EXPECT_EQ(first.Get<engine::ShaderGlobals>().GetFloat("_UnscaledTime"), 2.5f);
    EXPECT_EQ(second.Get<engine::ShaderGlobals>().GetFloat("_UnscaledTime"), 0.0f);
    EXPECT_TRUE(second.Get<engine::ShaderGlobals>().Values().empty());

    auto cube = first.Get<engine::MeshLibrary>().Get("Cube");
    ASSERT_TRUE(cube);
    EXPECT_EQ(first.Get<engine::MeshLibrary>().Get("Cube"), cube);  // shared within an engine
    EXPECT_NE(second.Get<engine::MeshLibrary>().Get("Cube"), cube);
    EXPECT_EQ(second.Get<engine::MeshLibrary>().RequestOf(cube.get()), nullptr);
}

}  // namespace
