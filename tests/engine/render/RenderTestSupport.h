/*
 * The fixture opens its window before the test body runs; the test then adds a camera and meshes,
 * ticks the engine and reads the frame back to compare single pixels. Renderers hold plain
 * pointers to materials that the test owns, so a material must live until the last tick that draws
 * it. Pixel positions count from the bottom left, as the camera's screen points do, so these can
 * be passed to PixelNear directly.
 */
#pragma once
// Helpers for the drawing tests: an engine with an offscreen window, objects with a mesh
// and a material, and pixel checks with a tolerance.
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace render_test {

struct OffscreenFixture : ::testing::Test {
    engine::Engine engine;
    // Borrowed from the engine and null until Open has run.
    engine::Renderer* renderer = nullptr;

    void SetUp() override { Open(160, 120); }

    // Returns void because ASSERT_TRUE needs it; when it fails inside SetUp, gtest skips the test
    // body.
    void Open(int width, int height) {
        renderer = &engine.Get<engine::Renderer>();
        renderer->showFrameTime = false;
        engine::WindowOptions options;
        options.offscreen = true;
        options.width = width;
        options.height = height;
        ASSERT_TRUE(renderer->OpenWindow(options)) << "no offscreen GL context (see the log above)";
    }

    engine::Camera* AddCamera(glm::vec3 position, glm::vec3 euler, engine::Color background = {0, 0, 0, 1}) {
        engine::GameObject* go = engine.CreateGameObject("Camera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->backgroundColor = background;
        return cam;
    }

    // The mesh is shared, the material is not; a null material is accepted and leaves the object
    // undrawn.
    engine::GameObject* AddMesh(const char* name, std::shared_ptr<engine::Mesh> mesh,
                                const engine::Material* material, glm::vec3 position = glm::vec3(0)) {
        engine::GameObject* go = engine.CreateGameObject(name);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
        go->AddComponent<engine::MeshRenderer>()->material = material;
        return go;
    }

    engine::Image Frame() {
        engine::Image image;
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(renderer->ReadPixels(image));
        return image;
    }
};

inline std::unique_ptr<engine::Material> MakeMaterial(const char* shader, engine::Color color) {
    auto m = std::make_unique<engine::Material>();
    m->shader = shader;
    m->color = color;
    return m;
}

// Alpha is not compared. The channels widen to int before the subtraction, so 10 - 200 gives -190
// and not a wrapped byte.
inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline ::testing::AssertionResult PixelNear(const engine::Image& image, glm::vec2 at, engine::Color32 want,
                                            int tolerance) {
    // Fractions are cut off, so 80.7 reads pixel 80.
    engine::Color32 got = image.At(int(at.x), int(at.y));
    if (Near(got, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(at.x) << ", " << int(at.y) << ") is (" << int(got.r) << ", " << int(got.g)
           << ", " << int(got.b) << "), wanted (" << int(want.r) << ", " << int(want.g) << ", " << int(want.b)
           << ") ± " << tolerance;
}

}  // namespace render_test
