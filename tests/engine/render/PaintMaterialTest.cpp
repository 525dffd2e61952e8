#include <cmath>

#include "engine/core/MeshPlaneBuilder.h"
#include "engine/reflect/Assets.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/ShaderGlobals.h"

namespace {

using engine::Color32;
using render_test::OffscreenFixture;

constexpr float kMaxHeight = 6.54f;
constexpr float kTile = 20.0f;
constexpr glm::vec3 kCentre{10, 0, 10};  // of the dab, in the tile's local space
constexpr float kHalf = 3.0f;            // the dab paints a square of 2 × kHalf

// A tile laid out as the paintable ground does: its root at the unpainted height, every
// vertex at alpha 0 and height 0, no transition.
struct PaintMaterialTest : OffscreenFixture {
    std::shared_ptr<engine::Mesh> tile;
    const engine::Material* paint = nullptr;

    void SetUp() override {
        Open(200, 300);
        paint = engine.GetAssets().Load<engine::Material>("materials/paint.json");
        ASSERT_NE(paint, nullptr);
        tile = engine::MeshPlaneBuilder::CreatePlane(40, 40, kTile, kTile);
        tile->colors32.assign(tile->vertices.size(), Color32{255, 255, 255, 0});
        tile->uv2.assign(tile->vertices.size(), glm::vec3(0));
        tile->RecalculateNormals();
        AddMesh("Tile", tile, paint, {0, -kMaxHeight, 0});
    }

    // Raises the square to full height at unscaled time `now` with a 0.25 s transition
    // from the ground, as a dab records it: uv2 = (start, displayed − new height, duration).
    void Dab(float now) {
        for (size_t v = 0; v < tile->vertices.size(); ++v) {
            glm::vec3& p = tile->vertices[v];
            if (std::abs(p.x - kCentre.x) > kHalf + 1e-3f || std::abs(p.z - kCentre.z) > kHalf + 1e-3f)
                continue;
            tile->colors32[v] = {0, 0, 0, 255};
            tile->uv2[v] = {now, p.y - kMaxHeight, 0.25f};
            p.y = kMaxHeight;
        }
        tile->RecalculateNormals();
        tile->MarkChanged(engine::kMeshPositions | engine::kMeshColors | engine::kMeshUV2);
    }

    // A frame at unscaled time `t`, the global value set as the game's clock component does.
    engine::Image FrameAt(float t) {
        engine.Get<engine::ShaderGlobals>().SetFloat("_UnscaledTime", t);
        engine.Tick();
        return Frame();
    }
};

// The first row from the top, in column x, that is not background.
int TopOfLand(const engine::Image& image, int x) {
    for (int y = image.height - 1; y >= 0; --y)
        if (!render_test::Near(image.At(x, y), {0, 0, 0, 255}, 4)) return y;
    return -1;
}

TEST_F(PaintMaterialTest, RaisedLandIsPartWayUpAFractionOfItsTransitionLater) {
    // From the side, with the eye just above the unpainted ground: the front of the raised
    // square stands out against the background up to its displayed height.
    engine::Camera* cam = AddCamera({kCentre.x, -kMaxHeight + 0.3f, kCentre.z - 30}, {0, 0, 0});
    auto topRow = [&](float displayedHeight) {
        return cam->WorldToScreenPoint({kCentre.x, -kMaxHeight + displayedHeight, kCentre.z - kHalf}).y;
    };
    const int column = int(cam->WorldToScreenPoint(kCentre + glm::vec3(0, -kMaxHeight, 0)).x);
    const float horizon = topRow(0.3f);

    const float t0 = 100.0f;
    EXPECT_LE(TopOfLand(FrameAt(t0), column), horizon + 1) << "nothing raised yet";
    Dab(t0);
    EXPECT_LE(TopOfLand(FrameAt(t0), column), horizon + 1) << "the rise starts from the ground";

    // 0.1 s into 0.25 s: 40 % of the way up (y + offset × (1 − 0.1 / 0.25)).
    int partWay = TopOfLand(FrameAt(t0 + 0.1f), column);
    EXPECT_NEAR(partWay, topRow(0.4f * kMaxHeight), 2.0);
    EXPECT_GT(partWay, horizon + 5);

    EXPECT_NEAR(TopOfLand(FrameAt(t0 + 0.2f), column), topRow(0.8f * kMaxHeight), 2.0);
    int full = TopOfLand(FrameAt(t0 + 0.25f), column);
    EXPECT_NEAR(full, topRow(kMaxHeight), 2.0);
    EXPECT_EQ(TopOfLand(FrameAt(t0 + 5.0f), column), full) << "the transition stops at the stored height";
}

TEST_F(PaintMaterialTest, ColoursLandByItsPaintAmount) {
    engine::Camera* cam = AddCamera({kCentre.x, 30, kCentre.z}, {90, 0, 0});  // straight down
    engine::GameObject* sun = engine.CreateGameObject("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});
    sun->AddComponent<engine::Light>()->intensity = 0.7f;
    renderer->ambientLight = {0.3f, 0.3f, 0.3f, 1};  // with the light: the albedo itself
    Dab(0);
    engine::Image image = FrameAt(10);
    engine::Color32 top =
        image.At(int(cam->WorldToScreenPoint(kCentre).x), int(cam->WorldToScreenPoint(kCentre).y));
    engine::Color32 flat = image.At(int(cam->WorldToScreenPoint({2, -kMaxHeight, 2}).x),
                                    int(cam->WorldToScreenPoint({2, -kMaxHeight, 2}).y));
    // Fully painted: the material's land colour; unpainted: its shore colour.
    auto expected = [](const engine::Color& c) { return engine::ToColor32(c); };
    EXPECT_TRUE(render_test::Near(top, expected(paint->color), 4))
        << int(top.r) << "," << int(top.g) << "," << int(top.b);
    EXPECT_TRUE(render_test::Near(flat, expected(paint->GetColor("_ShoreColor")), 4))
        << int(flat.r) << "," << int(flat.g) << "," << int(flat.b);
}

}  // namespace
