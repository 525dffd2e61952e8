/*
 * Builds a fixed scene in one pass: light and camera first, then water, ground tiles, figures and
 * props. What is visible goes through Draw, which creates one object with its mesh and material;
 * Body wraps Draw to add a scale and a shadow child. The land has no model of its own: PaintAt
 * gives a paint amount for a ground point, and the tile loop turns it into each vertex's height,
 * alpha and grey. Fully painted land ends up at y = 0, which is why figures and props on land are
 * placed at that height.
 */
#include "app/TestScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshPlaneBuilder.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace {

using L = TestSceneLandmarks;
// Two columns and three rows of these tiles span 50 by 75 units; 50 cells along a 25-unit side put
// a vertex every half unit.
constexpr float kTileSize = 25.0f;
constexpr int kTileCells = 50;

struct Scene {
    engine::Engine& engine;
    // A failed load is logged and comes back as null, which Draw stores in the renderer component,
    // so the rest of the scene is still built.
    const engine::Material* Material(const char* path) {
        const engine::Material* m = engine.GetAssets().Load<engine::Material>(path);
        if (!m) engine::Log::Error(std::string("Test scene: material ") + path + " did not load");
        return m;
    }
    // Position and yaw are local to the parent, so a tile's position is an offset from the ground
    // root and a shadow's an offset from its figure.
    engine::GameObject* Draw(const char* name, std::shared_ptr<engine::Mesh> mesh,
                             const engine::Material* material, glm::vec3 position, float yaw = 0,
                             engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine.CreateGameObject(name, parent);
        go->transform()->SetLocalPosition(position);
        go->transform()->SetEulerAngles({0, yaw, 0});
        go->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
        go->AddComponent<engine::MeshRenderer>()->material = material;
        return go;
    }
    void Body(const char* name, const char* model, glm::vec3 position, float yaw, float scale = 1.0f) {
        engine::GameObject* go = Draw(name, engine.Get<engine::MeshLibrary>().Get(model),
                                      Material("materials/lit.json"), position, yaw);
        // The scale is set on the figure itself, and the shadow drawn next is its child at the
        // local origin, so it follows the figure's position, turn and scale.
        go->transform()->SetLocalScale(glm::vec3(scale));
        Draw("Shadow", engine.Get<engine::MeshLibrary>().Get("BlobShadow"), Material("materials/shadow.json"),
             {0, 0, 0}, 0, go->transform());
    }
};

// Distance from p to the segment ab, on the ground plane.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    // t is how far along ab the nearest point lies; the clamp makes points beyond an end measure
    // to that end instead of to the infinite line. a and b must differ, since the division is by
    // the squared length of ab.
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Paint amount 0..1 of the pre-drawn land at a ground point: two round islands and the
// stroke between them, each solid inside its radius and fading over a soft band.
float PaintAt(glm::vec2 p) {
    // Full paint up to radius, none from radius + band on. With radius 9 and band 4, a distance of
    // 11 gives 1 - 2/4 = 0.5.
    auto fade = [](float distance, float radius, float band) {
        return std::clamp(1.0f - (distance - radius) / band, 0.0f, 1.0f);
    };
    // Shapes are combined by their maximum, not their sum, so overlaps stay within 0..1 and a
    // solid part is not changed by another shape's soft edge.
    float paint = std::max(fade(glm::length(p - glm::vec2(0, 12)), 9.0f, 4.0f),
                           fade(glm::length(p - glm::vec2(3, 62)), 8.0f, 4.0f));
    // The stroke starts and ends at the two island centres, so it joins them without a gap. Its
    // four points make three segments, solid for 3.5 units on either side and gone at 7.5.
    const glm::vec2 stroke[] = {{0, 12}, {-6, 30}, {2, 46}, {3, 62}};
    for (int i = 0; i + 1 < 4; ++i)
        paint = std::max(paint, fade(SegmentDistance(p, stroke[i], stroke[i + 1]), 3.5f, 4.0f));
    return paint;
}

}  // namespace

void BuildTestScene(engine::Engine& engine) {
    Scene s{engine};
    engine.Get<engine::Renderer>().ambientLight = {0.5f, 0.52f, 0.56f, 1};

    engine::GameObject* rig = engine.CreateGameObject("Camera");
    // From height 58, tilted 62 degrees down, the centre of the view meets y = 0 about 58 / tan
    // 62° = 31 units ahead, near z = 27, between the two islands.
    rig->transform()->SetPosition({0, 58, -4});
    rig->transform()->SetEulerAngles({62, 0, 0});
    auto* camera = rig->AddComponent<engine::Camera>();
    camera->taggedMain = true;
    camera->fieldOfView = 55;
    camera->backgroundColor = {0.56f, 0.78f, 0.88f, 1};

    engine::GameObject* sun = engine.CreateGameObject("Sun");
    sun->transform()->SetEulerAngles({55, -35, 0});
    sun->AddComponent<engine::Light>()->intensity = 0.7f;

    // The water lies 0.64 above unpainted ground, so it hides land until the paint lifts it by
    // more than that: alpha 24 gives a rise of 0.616 and stays under, alpha 25 gives 0.641 and
    // shows.
    engine::GameObject* water = s.Draw("Water", engine.Get<engine::MeshLibrary>().Get("Quad"),
                                       s.Material("materials/water.json"), {0, L::kWaterLevel, 40});
    water->transform()->SetLocalScale({240, 1, 320});

    // The ground: tiles under a root at the unpainted height, as the paintable ground lays
    // them out (a vertex's height is its paint amount × kMaxHeight, its alpha the amount,
    // its colour blended from black paint to the white background by the amount).
    engine::GameObject* ground = engine.CreateGameObject("Ground");
    // The x offset centres the two tile columns on x = 0, and the y offset brings a vertex raised
    // by kMaxHeight to world y = 0.
    ground->transform()->SetPosition({-kTileSize, -L::kMaxHeight, 0});
    const engine::Material* paint = s.Material("materials/paint.json");
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column) {
            std::shared_ptr<engine::Mesh> mesh =
                engine::MeshPlaneBuilder::CreatePlane(kTileCells, kTileCells, kTileSize, kTileSize);
            glm::vec3 origin(column * kTileSize, 0, row * kTileSize);
            // Both arrays need one entry per vertex, as colours are written by vertex index below.
            mesh->colors32.resize(mesh->vertices.size());
            mesh->uv2.assign(mesh->vertices.size(), glm::vec3(0));
            for (size_t v = 0; v < mesh->vertices.size(); ++v) {
                glm::vec3& p = mesh->vertices[v];
                // Adds the tile's origin and the root's x offset to get the world ground point, so
                // this must change together with the root's position. Working in world space gives
                // neighbouring tiles the same height where they meet.
                float amount = PaintAt(glm::vec2(p.x + origin.x - kTileSize, p.z + origin.z));
                uint8_t alpha = uint8_t(amount * 255.0f);
                uint8_t grey = uint8_t(255.0f * (1.0f - alpha / 255.0f));
                mesh->colors32[v] = {grey, grey, grey, alpha};
                // The height comes from the stored alpha, not from the finer amount, so the two
                // agree exactly. An amount of 0.5 truncates to alpha 127 and a height of 127 / 255
                // × 6.54 = 3.26.
                p.y = alpha / 255.0f * L::kMaxHeight;
            }
            // Normals and bounds depend on the heights just written, so both are recomputed after
            // the vertex loop.
            mesh->RecalculateNormals();
            mesh->RecalculateBounds();
            s.Draw("Tile", mesh, paint, origin, 0, ground->transform());
        }

    s.Body("MainRunner", "RunnerMain", L::kMainRunner, 10, 1.3f);
    // These points lie within 9 units of the first island's centre at (0, 12), where the paint is
    // full and the land is at y = 0.
    const glm::vec3 followers[] = {
        {-1.8f, 0, 13.5f}, {1.6f, 0, 13}, {-0.4f, 0, 11.2f}, {2.2f, 0, 10}, {-2.6f, 0, 10.5f}};
    for (glm::vec3 p : followers) s.Body("Runner", "Runner", p, 5, 1.3f);
    s.Body("Enemy", "Enemy", L::kEnemy, 200, 1.3f);
    s.Body("Enemy", "Enemy", {1, 0, 63}, 170, 1.3f);
    s.Body("Enemy", "Enemy", {6.5f, 0, 64}, 210, 1.3f);
    // Placed at water level because no paint reaches this point; the nearest part of the stroke is
    // over 13 units away.
    s.Body("Carrier", "Carrier", {13, L::kWaterLevel, 38}, 250);
    s.Draw("WinZone", engine.Get<engine::MeshLibrary>().Get("WinZone"), s.Material("materials/lit.json"),
           {2, 0, 68});
    s.Draw("Rock", engine.Get<engine::MeshLibrary>().Get("Obstacle"), s.Material("materials/lit.json"),
           {-5, 0, 8}, 30);
    // Sunk 0.4 below the water line to y = -6.3, still above the unpainted ground at -6.54.
    s.Draw("Island", engine.Get<engine::MeshLibrary>().Get("Island"), s.Material("materials/lit.json"),
           {-14, L::kWaterLevel - 0.4f, 44});
}
