/*
 * Checks the low-poly meshes from their triangles up to their pixels. Solids from the builder are
 * tested for winding, and the named models for colours, size and sharing through the engine's
 * MeshLibrary. Templates parsed from JSON must then reach those same meshes by name. The last test
 * renders two bodies and compares their measured lightness with the palette, so a change to a
 * model's colours or height can fail here.
 */
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"

#include "engine/render/LowPolyBuilder.h"
#include "engine/render/LowPolyModels.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Palette.h"
#include "engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;
namespace P = engine::Palette;

bool HasColor(const engine::Mesh& mesh, Color32 c) {
    return std::find(mesh.colors32.begin(), mesh.colors32.end(), c) != mesh.colors32.end();
}

// Every face of a solid points away from the solid's middle (the front face for the renderer).
int InwardFaces(const engine::Mesh& mesh, glm::vec3 middle) {
    // The winding a, b, c gives the face normal, and its dot product with the direction from the
    // middle to the face's centroid is positive when the face looks outward. A triangle with no
    // area gives 0 and is counted as inward too. The test suits solids whose faces can all be seen
    // from the middle, not hollow or deeply notched shapes.
    int inward = 0;
    for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const glm::vec3& a = mesh.vertices[mesh.triangles[t]];
        const glm::vec3& b = mesh.vertices[mesh.triangles[t + 1]];
        const glm::vec3& c = mesh.vertices[mesh.triangles[t + 2]];
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - middle) <= 0) ++inward;
    }
    return inward;
}

// The mirrored case scales x by -1, which reverses the winding of each triangle, so the builder
// has to turn the order back for the faces to stay outward.
TEST(LowPolyBuilder, SolidsFaceOutwardEvenWhenTurnedOrMirrored) {
    const Color32 white{255, 255, 255, 255};
    struct Case {
        const char* what;
        glm::mat4 transform;
    } cases[] = {{"plain", glm::mat4(1.0f)},
                 {"turned", glm::mat4_cast(glm::angleAxis(1.0f, glm::normalize(glm::vec3(1, 2, 3))))},
                 {"mirrored", glm::scale(glm::mat4(1.0f), {-1.0f, 2.0f, 1.0f})}};
    for (const Case& c : cases) {
        auto check = [&](const char* solid, auto add) {
            engine::LowPolyBuilder b;
            b.SetTransform(c.transform);
            add(b);
            auto mesh = b.Build();
            // A mesh without triangles has no inward faces either and would pass the next check
            // unnoticed.
            ASSERT_GT(mesh->triangles.size(), 0u) << solid;
            // The solids below are all centred on (0, 0.5, 0), so that point, carried through the
            // same transform, is the middle. A solid added here has to share that centre.
            EXPECT_EQ(InwardFaces(*mesh, glm::vec3(c.transform * glm::vec4(0, 0.5f, 0, 1))), 0)
                << solid << ", " << c.what;
        };
        check("box", [&](auto& b) {
            b.Box({0, 0.5f, 0}, {1, 1, 2}, white, glm::angleAxis(0.3f, glm::vec3(0, 1, 0)));
        });
        check("cylinder", [&](auto& b) { b.Frustum({0, 0, 0}, 0.5f, 0.5f, 1.0f, 7, white); });
        // The top radius of 0 closes the side to a point. Zero-area triangles left at the tip
        // would count as inward and fail.
        check("cone", [&](auto& b) { b.Frustum({0, 0, 0}, 0.5f, 0.0f, 1.0f, 5, white); });
        check("sphere", [&](auto& b) { b.Sphere({0, 0.5f, 0}, 0.5f, 8, 5, white); });
    }
    // A flat disc has no inside to face away from, so its normals are compared with +y directly.
    engine::LowPolyBuilder disc;
    disc.Disc({0, 0, 0}, 1, 8, white, white);
    auto discMesh = disc.Build();
    for (const glm::vec3& n : discMesh->normals) EXPECT_NEAR(n.y, 1.0f, 1e-5f);
}

TEST(LowPolyModels, EveryModelBuildsAndBodiesStandOnTheirOrigin) {
    engine::Engine engine;
    for (const std::string& name : engine::LowPolyModels::Names()) {
        std::shared_ptr<engine::Mesh> mesh = engine.Get<engine::MeshLibrary>().Get(name);
        ASSERT_TRUE(mesh) << name;
        EXPECT_FALSE(mesh->triangles.empty()) << name;
        // One colour per vertex, since the two arrays are read by the same index.
        EXPECT_EQ(mesh->colors32.size(), mesh->vertices.size()) << name;
        EXPECT_EQ(engine.Get<engine::MeshLibrary>().Get(name), mesh) << name << ": one shared mesh per name";
    }
    // The feet must rest within 0.01 of y = 0 so that a body placed at ground height neither sinks
    // nor floats. The lightness test below also relies on heights in this range for its screen
    // boxes.
    for (const char* body : {"Runner", "RunnerMain", "Enemy"}) {
        const engine::Bounds& b = engine.Get<engine::MeshLibrary>().Get(body)->bounds;
        EXPECT_NEAR(b.min().y, 0.0f, 0.01f) << body;
        EXPECT_GT(b.max().y, 1.8f) << body;
        EXPECT_LT(b.max().y, 2.6f) << body;
    }
}

TEST(LowPolyModels, OnlyTheMainRunnerWearsTheMarkerAndShadowsFadeToTheRim) {
    engine::Engine engine;
    EXPECT_TRUE(HasColor(*engine.Get<engine::MeshLibrary>().Get("RunnerMain"), P::kMainMarker));
    EXPECT_FALSE(HasColor(*engine.Get<engine::MeshLibrary>().Get("Runner"), P::kMainMarker));
    auto shadow = engine.Get<engine::MeshLibrary>().Get("BlobShadow");
    // Vertices may sit at the centre, with alpha 255, or farther out, with alpha 0. The fade comes
    // from blending between the two across each triangle, so a ring added in between would fail
    // unless its alpha were 0.
    for (size_t v = 0; v < shadow->vertices.size(); ++v) {
        float r = glm::length(glm::vec2(shadow->vertices[v].x, shadow->vertices[v].z));
        EXPECT_EQ(shadow->colors32[v].a, r < 0.01f ? 255 : 0) << "vertex " << v << " at radius " << r;
    }
}

// A mesh given as a string is looked up in the library and shared, while one given as an object
// with a builder and a colour must be a mesh apart from the plain "Cube". Both are checked on an
// instantiated copy, which shows that copying keeps the mesh references.
TEST(MeshLibrary, TemplatesNameMeshesAndCopiesShareThem) {
    engine::Engine engine;
    std::vector<std::string> errors;
    engine::GameObject* root = engine.GetAssets().BuildTree(
        engine::Json::parse(R"({"name": "Body", "components": [{"type": "MeshFilter", "mesh": "Runner"},
                               {"type": "MeshRenderer"}],
                               "children": [{"name": "Box", "components": [
                                 {"type": "MeshFilter", "mesh": {"builder": "Cube", "color": [1, 0, 0]}}]}]})"),
        "templates/body.json", nullptr, errors);
    ASSERT_TRUE(root) << (errors.empty() ? "" : errors[0]);
    engine::GameObject* copy = engine.Instantiate(*root);
    auto* filter = copy->GetComponent<engine::MeshFilter>();
    EXPECT_EQ(filter->mesh, engine.Get<engine::MeshLibrary>().Get("Runner"));
    auto* box = copy->transform()->Find("Box")->gameObject()->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(box->mesh);
    // The colour in the template has three components from 0 to 1; red 1 becomes 255, and the
    // alpha left out becomes opaque.
    EXPECT_EQ(box->mesh->colors32[0], (Color32{255, 0, 0, 255}));
    EXPECT_NE(box->mesh, engine.Get<engine::MeshLibrary>().Get("Cube"));

    for (const char* bad : {R"({"name": "X", "components": [{"type": "MeshFilter", "mesh": "Dragon"}]})",
                            R"({"name": "X", "components": [{"type": "MeshFilter", "mesh": 3}]})"}) {
        // Cleared for each template, so errors[0] belongs to the one just parsed.
        errors.clear();
        EXPECT_FALSE(
            engine.GetAssets().BuildTree(engine::Json::parse(bad), "templates/bad.json", nullptr, errors));
        ASSERT_FALSE(errors.empty()) << bad;
        EXPECT_NE(errors[0].find("mesh"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("templates/bad.json"), std::string::npos) << errors[0];
    }
}

// Drawn over the water colour, runners come out lighter and enemies darker than the
// water and the land: told apart by lightness alone.
struct ModelLightness : render_test::OffscreenFixture {};

TEST_F(ModelLightness, RunnersDrawLighterAndEnemiesDarkerThanWaterAndLand) {
    engine::Color water = engine::ToColor(P::kWater);
    engine::Camera* cam = AddCamera({0, 1.2f, -6}, {0, 0, 0}, water);
    const auto* lit = engine.GetAssets().Load<engine::Material>("materials/lit.json");
    ASSERT_NE(lit, nullptr);
    engine::GameObject* sun = engine.CreateGameObject("Sun");
    sun->transform()->SetEulerAngles({40, 20, 0});
    sun->AddComponent<engine::Light>()->intensity = 0.6f;
    renderer->ambientLight = {0.5f, 0.5f, 0.5f, 1};
    AddMesh("Runner", engine.Get<engine::MeshLibrary>().Get("Runner"), lit, {-1.2f, 0, 0});
    AddMesh("Enemy", engine.Get<engine::MeshLibrary>().Get("Enemy"), lit, {1.2f, 0, 0});
    engine.Tick();
    engine::Image image = Frame();
    // The mean lightness of the pixels inside each body's screen box that differ from the
    // background.
    auto meanLightness = [&](glm::vec3 feet, float height) {
        // Screen y grows upward, so the feet give the lower left corner and the top of the body
        // the upper right. The box is one unit wide around the body.
        glm::vec3 lo = cam->WorldToScreenPoint(feet + glm::vec3(-0.5f, 0, 0));
        glm::vec3 hi = cam->WorldToScreenPoint(feet + glm::vec3(0.5f, height, 0));
        float sum = 0;
        int count = 0;
        for (int y = int(lo.y); y <= int(hi.y); ++y)
            for (int x = int(lo.x); x <= int(hi.x); ++x) {
                Color32 c = image.At(x, y);
                // The background is the water colour, so a body pixel within 3 of it is left out
                // of the mean as well.
                if (render_test::Near(c, P::kWater, 3)) continue;
                sum += P::Lightness(c);
                ++count;
            }
        // Guards against a mean taken from a few stray pixels when the body is off screen or not
        // drawn. The check does not stop the test, so the return still has to avoid dividing by
        // zero.
        EXPECT_GT(count, 30);
        return count ? sum / float(count) : 0.0f;
    };
    float runner = meanLightness({-1.2f, 0, 0}, 1.9f);
    float enemy = meanLightness({1.2f, 0, 0}, 2.2f);
    // Runners are held against land and enemies against water. The two bounds cover both surfaces
    // as long as the palette keeps land lighter than water.
    EXPECT_GT(runner, P::Lightness(P::kLand) + 5) << "runner";
    EXPECT_LT(enemy, P::Lightness(P::kWater) - 8) << "enemy";
}

}  // namespace
