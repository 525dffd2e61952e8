/*
 * Draws small scenes off screen and checks them in two ways: by the colour of chosen pixels and by
 * the counters the renderer keeps for its last frame. A test sets up a camera, materials and
 * meshes through the fixture, calls engine.Tick() to draw, then reads the picture with Frame().
 * WorldToScreenPoint turns a world position into the pixel to look at. A change to a light,
 * material or mesh is followed by another Tick before anything is read. AddMesh is handed a plain
 * material pointer, so the test's own variable keeps the material alive through the draws.
 */
#include <filesystem>

#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/render/LowPolyBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Screen.h"

namespace {

using engine::Color32;
using render_test::MakeMaterial;
using render_test::OffscreenFixture;
using render_test::PixelNear;

std::shared_ptr<engine::Mesh> Cube(engine::Engine& engine) {
    return engine.Get<engine::MeshLibrary>().Get("Cube");
}

// A 2 × 2 quad in the x–z plane, facing up, with its own (dynamic) vertex data.
std::shared_ptr<engine::Mesh> UpQuad() {
    // Both triangles wind the same way: for the first, the edges (0, 0, 2) × (2, 0, 2) give (0, 4,
    // 0), which points along the normal passed in. The culling test depends on this order, so
    // swapping two corners would turn that triangle's front downwards.
    engine::LowPolyBuilder b;
    Color32 w{255, 255, 255, 255};
    b.Triangle({-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, w, w, w, {0, 1, 0});
    b.Triangle({-1, 0, -1}, {1, 0, 1}, {1, 0, -1}, w, w, w, {0, 1, 0});
    auto mesh = b.Build();
    mesh->dynamic = true;
    return mesh;
}

using RendererTest = OffscreenFixture;

TEST_F(RendererTest, DrawsMeshesWhereTheCameraSeesThemAndBackgroundElsewhere) {
    engine::Camera* cam = AddCamera({0, 0, 0}, {0, 0, 0}, {0.2f, 0.4f, 0.6f, 1});
    auto red = MakeMaterial("unlit", {1, 0, 0, 1});
    auto green = MakeMaterial("unlit", {0, 1, 0, 1});
    AddMesh("Red", Cube(engine), red.get(), {0, 0, 6});
    AddMesh("Green", Cube(engine), green.get(), {2, 0, 6});  // +x: right of the red one on screen
    engine.Tick();
    engine::Image image = Frame();
    // Fixed positions such as (157, 117) below lie in the far corner only at this size, so a
    // mismatch ends the test.
    ASSERT_EQ(image.width, 160);
    ASSERT_EQ(image.height, 120);
    glm::vec3 redAt = cam->WorldToScreenPoint({0, 0, 6});
    glm::vec3 greenAt = cam->WorldToScreenPoint({2, 0, 6});
    EXPECT_GT(greenAt.x, redAt.x);
    EXPECT_TRUE(PixelNear(image, redAt, {255, 0, 0, 255}, 2));
    EXPECT_TRUE(PixelNear(image, greenAt, {0, 255, 0, 255}, 2));
    // The clear colour in bytes: 0.2, 0.4 and 0.6 × 255 are 51, 102 and 153.
    EXPECT_TRUE(PixelNear(image, {2, 2}, {51, 102, 153, 255}, 2));
    EXPECT_TRUE(PixelNear(image, {157, 117}, {51, 102, 153, 255}, 2));
    // The cubes share a mesh but not a material, so they take a draw each.
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 2);
}

TEST_F(RendererTest, LightsFromItsDirectionOnTopOfTheAmbient) {
    engine::Camera* cam = AddCamera({0, 5, 0}, {90, 0, 0});  // looking straight down
    auto white = MakeMaterial("lit", {1, 1, 1, 1});
    AddMesh("Floor", UpQuad(), white.get());
    renderer->ambientLight = {0.2f, 0.2f, 0.2f, 1};
    engine::GameObject* sun = engine.CreateGameObject("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});  // shining straight down
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 0.5f;
    glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 0});

    engine.Tick();
    EXPECT_TRUE(PixelNear(Frame(), centre, {179, 179, 179, 255}, 3));  // (0.2 + 0.5) × 255
    sun->transform()->SetEulerAngles({-90, 0, 0});                     // from below: no direct light
    engine.Tick();
    // Only the ambient is left: 0.2 × 255 = 51.
    EXPECT_TRUE(PixelNear(Frame(), centre, {51, 51, 51, 255}, 3));
    // The light is turned back to face the floor while disabled. Left pointing up it would give 51
    // in any case, and the check would prove nothing about SetEnabled.
    light->SetEnabled(false);
    sun->transform()->SetEulerAngles({90, 0, 0});
    engine.Tick();
    EXPECT_TRUE(PixelNear(Frame(), centre, {51, 51, 51, 255}, 3));
}

TEST_F(RendererTest, BackFacesAreCulledUnlessTheMaterialIsDoubleSided) {
    engine::Camera* cam = AddCamera({0, -5, 0}, {-90, 0, 0});  // below the quad, looking up at its back
    auto oneSided = MakeMaterial("unlit", {1, 1, 0, 1});
    AddMesh("Quad", UpQuad(), oneSided.get());
    glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    engine.Tick();
    EXPECT_TRUE(PixelNear(Frame(), centre, {0, 0, 0, 255}, 1));
    // The material has already been drawn with once, so this also checks that a later change to
    // the flag takes effect.
    oneSided->doubleSided = true;
    engine.Tick();
    EXPECT_TRUE(PixelNear(Frame(), centre, {255, 255, 0, 255}, 1));
}

TEST_F(RendererTest, TransparentMaterialsBlendOverWhatIsBehind) {
    engine::Camera* cam = AddCamera({0, 0, 0}, {0, 0, 0});
    auto red = MakeMaterial("unlit", {1, 0, 0, 1});
    auto glass = MakeMaterial("unlit", {0, 0, 1, 0.5f});
    glass->transparent = true;
    AddMesh("Glass", Cube(engine), glass.get(), {0, 0, 4});  // added first, still drawn after the opaque one
    AddMesh("Red", Cube(engine), red.get(), {0, 0, 8});
    engine.Tick();
    // Both cubes lie on the camera's axis, so this pixel looks through the glass at the red one.
    // Half of each colour gives 0.5 × 255 = 127.5 in red and in blue, hence 128 with a tolerance.
    EXPECT_TRUE(PixelNear(Frame(), cam->WorldToScreenPoint({0, 0, 4}), {128, 0, 128, 255}, 3));
}

TEST_F(RendererTest, SendsAChangedMeshOnceAFrameAndOnlyItsChangedChannels) {
    AddCamera({0, 5, 0}, {90, 0, 0});
    auto white = MakeMaterial("lit", {1, 1, 1, 1});
    std::shared_ptr<engine::Mesh> mesh = UpQuad();
    AddMesh("A", mesh, white.get());
    AddMesh("B", mesh, white.get());  // the same mesh twice: one GPU copy
    engine.Tick();
    // Held by reference and read again after each later Tick, so these checks need LastFrameStats
    // to refresh one object in place.
    const engine::RenderStats& stats = renderer->LastFrameStats();
    EXPECT_EQ(stats.meshUploads, 1);
    EXPECT_EQ(stats.drawCalls, 1);  // one instanced draw for both
    EXPECT_EQ(stats.objects, 2);

    const size_t n = mesh->vertices.size();
    // Three edits before a single Tick, each marking the same two channels: the marks must merge
    // into one upload instead of three.
    for (int dab = 0; dab < 3; ++dab) {
        for (Color32& c : mesh->colors32) c.g = uint8_t(40 * dab);
        for (glm::vec3& v : mesh->uv2) v.x += 1;
        // Fills uv2 up to one entry per vertex if it is short. Once it has n entries this does
        // nothing, and the loop above shifts the values on later passes.
        mesh->uv2.resize(n, glm::vec3(0.5f));
        mesh->MarkChanged(engine::kMeshColors | engine::kMeshUV2);
    }
    engine.Tick();
    EXPECT_EQ(stats.meshUploads, 1);
    EXPECT_EQ(stats.channelUploads, 2);
    // One colour and one uv2 entry per vertex, counted once although they were edited three times.
    EXPECT_EQ(stats.bytesUploaded, n * (sizeof(Color32) + sizeof(glm::vec3)));

    engine.Tick();
    EXPECT_EQ(stats.meshUploads, 0);
    EXPECT_EQ(stats.bytesUploaded, 0u);

    // A different vertex count sends everything again.
    mesh->vertices.push_back({0, 0, 0});
    // The other per-vertex channels grow along with the positions. Colours of the wrong length are
    // dropped, as the bad-mesh test shows, and the count of five would then be missed.
    mesh->colors32.push_back({});
    mesh->normals.push_back({0, 1, 0});
    mesh->uv2.push_back({});
    // Only the positions are marked, so the other four uploads must come from the changed vertex
    // count and not from the flags.
    mesh->MarkChanged(engine::kMeshPositions);
    engine.Tick();
    EXPECT_EQ(stats.channelUploads, 5);  // positions, normals, colours, uv2, triangles
}

// Settling sends the library's meshes ahead: one first shown later in play is drawn with
// no upload in its frame.
TEST_F(RendererTest, SettlingSendsTheLibrarysMeshesAhead) {
    engine::Camera* cam = AddCamera({0, 0, 0}, {0, 0, 0});
    auto red = MakeMaterial("unlit", {1, 0, 0, 1});
    std::shared_ptr<engine::Mesh> cube = Cube(engine);
    // The cube is in the library but no object uses it yet, so this call, not a draw, has to send
    // it. Adding the object first would weaken the test.
    engine.Settle();
    AddMesh("Cube", cube, red.get(), {0, 0, 6});
    engine.Tick();
    const engine::RenderStats& stats = renderer->LastFrameStats();
    EXPECT_EQ(stats.meshUploads, 0);
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_TRUE(PixelNear(Frame(), cam->WorldToScreenPoint({0, 0, 6}), {255, 0, 0, 255}, 1));
}

TEST_F(RendererTest, BadShadersAndBadMeshesAreReportedAndNeverCrash) {
    engine::LogCapture log;
    engine::Camera* cam = AddCamera({0, 0, 0}, {0, 0, 0});
    auto missing = MakeMaterial("no_such_shader", {1, 1, 1, 1});
    auto white = MakeMaterial("unlit", {1, 1, 1, 1});
    AddMesh("Missing", Cube(engine), missing.get(), {-1.5f, 0, 6});

    // Works on a copy, so the damage reaches neither the library's cube nor the other objects
    // drawn with it.
    auto odd = std::make_shared<engine::Mesh>(*Cube(engine));
    odd->colors32.resize(3);  // too few colours: dropped, white used
    AddMesh("Odd", odd, white.get(), {1.5f, 0, 6});
    auto broken = std::make_shared<engine::Mesh>(*Cube(engine));
    broken->triangles.back() = 100000;  // past the vertices: not drawn
    AddMesh("Broken", broken, white.get(), {0, 2, 6});
    AddMesh("NoMaterial", Cube(engine), nullptr, {0, -2, 6});

    // Two frames with the same faults: the counts of 1 below show that each problem is reported
    // once, not every frame.
    engine.Tick();
    engine.Tick();
    engine::Image image = Frame();
    // A missing shader shows as magenta, not as the white its material asks for, while the broken
    // mesh further down leaves the black background.
    EXPECT_TRUE(PixelNear(image, cam->WorldToScreenPoint({-1.5f, 0, 6}), {255, 0, 255, 255}, 2));
    EXPECT_TRUE(PixelNear(image, cam->WorldToScreenPoint({1.5f, 0, 6}), {255, 255, 255, 255}, 2));
    EXPECT_TRUE(PixelNear(image, cam->WorldToScreenPoint({0, 2, 6}), {0, 0, 0, 255}, 2));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "shader 'no_such_shader'"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "the mesh of 'Odd': colors32 has 3 entries"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "the mesh of 'Broken': a triangle indexes past"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "'NoMaterial' has no material"), 1);
}

TEST_F(RendererTest, FollowsTheWindowSizeAndWritesScreenshots) {
    engine::Camera* cam = AddCamera({0, 0, 0}, {0, 0, 0});
    auto red = MakeMaterial("unlit", {1, 0, 0, 1});
    AddMesh("Red", Cube(engine), red.get(), {0, 0, 6});
    // Only the window is resized here. The next Tick has to carry the size on to the Screen and
    // the camera, whose aspect becomes 100 / 200 = 0.5.
    renderer->GetWindow()->SetSize(100, 200);
    engine.Tick();
    EXPECT_EQ(engine.Get<engine::Screen>().width(), 100);
    EXPECT_EQ(engine.Get<engine::Screen>().height(), 200);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    engine::Image image = Frame();
    ASSERT_EQ(image.width, 100);
    ASSERT_EQ(image.height, 200);
    EXPECT_TRUE(PixelNear(image, cam->WorldToScreenPoint({0, 0, 6}), {255, 0, 0, 255}, 2));

    auto path = std::filesystem::temp_directory_path() / "landbrush_render_test" / "shot.png";
    // Clears the picture of an earlier run, which could otherwise be read back as if it had just
    // been saved. A file that does not exist is no error.
    std::filesystem::remove(path);
    ASSERT_TRUE(renderer->SaveScreenshot(path.string()));
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for four bytes per pixel whatever the file holds, which the offset below
    // relies on; channels receives the file's own count.
    unsigned char* png = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 200);
    // Files store the top row first; the image's (x, y) counts from the bottom.
    for (glm::ivec2 p : {glm::ivec2(50, 100), glm::ivec2(3, 190), glm::ivec2(90, 5)}) {
        // For (3, 190) in the 100 × 200 picture the row is 200 − 1 − 190 = 9, so the offset is (9
        // × 100 + 3) × 4 = 3612.
        const unsigned char* q = png + ((h - 1 - p.y) * w + p.x) * 4;
        Color32 want = image.At(p.x, p.y);
        EXPECT_EQ(q[0], want.r) << p.x << "," << p.y;
        EXPECT_EQ(q[1], want.g) << p.x << "," << p.y;
        EXPECT_EQ(q[2], want.b) << p.x << "," << p.y;
    }
    stbi_image_free(png);
}

}  // namespace
