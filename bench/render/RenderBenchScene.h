/*
 * Builds a fixed scene through the engine's ordinary objects and components, so that a benchmark
 * can time the renderer without running the game. Constructing the struct opens the window and
 * fills the scene; the caller checks that this worked, then ticks the engine to draw. Between
 * frames it can edit the kept tile meshes, and the next tick or an explicit upload sends what
 * changed.
 */
#pragma once
// A section as the renderer sees it in play: water, 8 dynamic ground tiles of 51 × 51
// vertices (4 × 2 tiles of 25 units) with the paint material, 30 runners (one crowned)
// and 10 enemies, each with its blob shadow, a camera over the middle and a sun, in a
// 540 × 960 offscreen window.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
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

namespace render_bench {

// Cells per side, so a tile has 51 vertices per side and 2601 in all.
constexpr int kTileCells = 50;
constexpr float kTileSize = 25.0f;
// Height of raised ground above the tile's base; the ground object sits this far below zero, so
// raised vertices end up at world height 0, where the runners stand.
constexpr float kMaxHeight = 6.54f;

struct Section {
    engine::Engine engine;
    // Taken from the engine, so the engine member has to stay declared before it.
    engine::Renderer& renderer = engine.Get<engine::Renderer>();
    std::vector<std::shared_ptr<engine::Mesh>> tiles;
    // Stays false when the window can't be opened; the scene is then empty and tiles has no
    // elements to index.
    bool ok = false;

    Section() {
        renderer.showFrameTime = false;
        engine::WindowOptions window;
        window.offscreen = true;
        if (!renderer.OpenWindow(window)) return;
        auto material = [&](const char* path) { return engine.GetAssets().Load<engine::Material>(path); };
        auto add = [&](const char* name, std::shared_ptr<engine::Mesh> mesh, const engine::Material* m,
                       glm::vec3 at, engine::Transform* parent = nullptr) {
            engine::GameObject* go = engine.CreateGameObject(name, parent);
            go->transform()->SetLocalPosition(at);
            go->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
            go->AddComponent<engine::MeshRenderer>()->material = m;
            return go;
        };
        engine::GameObject* cam = engine.CreateGameObject("Camera");
        cam->transform()->SetPosition({0, 45, 5});
        cam->transform()->SetEulerAngles({60, 0, 0});
        cam->AddComponent<engine::Camera>();
        engine.CreateGameObject("Sun")->AddComponent<engine::Light>()->transform()->SetEulerAngles(
            {50, -30, 0});

        // Between the two ground levels: above unraised tiles at -6.54 and below raised ones at 0.
        add("Water", engine.Get<engine::MeshLibrary>().Get("Quad"), material("materials/water.json"),
            {0, -5.9f, 40})
            ->transform()
            ->SetLocalScale({200, 1, 300});
        engine::GameObject* ground = engine.CreateGameObject("Ground");
        ground->transform()->SetPosition({-2 * kTileSize, -kMaxHeight, 0});
        const engine::Material* paint = material("materials/paint.json");
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 4; ++column) {
                auto mesh =
                    engine::MeshPlaneBuilder::CreatePlane(kTileCells, kTileCells, kTileSize, kTileSize);
                // Both arrays need one entry per vertex, because Dab writes into them by vertex
                // index.
                mesh->colors32.assign(mesh->vertices.size(), engine::Color32{255, 255, 255, 0});
                mesh->uv2.assign(mesh->vertices.size(), glm::vec3(0));
                mesh->RecalculateNormals();
                // Shares ownership with the tile's mesh filter, so an edit made through this list
                // reaches the mesh being drawn.
                tiles.push_back(mesh);
                add("Tile", mesh, paint, {column * kTileSize, 0, row * kTileSize}, ground->transform());
            }
        const engine::Material* lit = material("materials/lit.json");
        const engine::Material* shadow = material("materials/shadow.json");
        for (int i = 0; i < 40; ++i) {
            const char* model = i == 0 ? "RunnerMain" : i < 30 ? "Runner" : "Enemy";
            // Rows of eight; the integer division picks the row. For example, i = 13 gives x = 5
            // and z = 14.
            glm::vec3 at(float(i % 8) * 3.0f - 10.0f, 0, 10.0f + float(i / 8) * 4.0f);
            engine::GameObject* body = add(model, engine.Get<engine::MeshLibrary>().Get(model), lit, at);
            add("Shadow", engine.Get<engine::MeshLibrary>().Get("BlobShadow"), shadow, {0, 0, 0},
                body->transform());
        }
        ok = true;
    }

    // One dab's worth of change on a tile: a patch of vertices raised with a transition,
    // their colours set, normals recalculated, as the paintable tile uploads after a dab.
    void Dab(engine::Mesh& tile, float now) {
        // Vertices per row, the stride of the index below: i = 10, j = 10 is vertex 520.
        const int n = kTileCells + 1;
        for (int i = 10; i < 30; ++i)
            for (int j = 10; j < 30; ++j) {
                int v = i * n + j;
                tile.colors32[v] = {0, 0, 0, 255};
                // Must come before the height changes, since it stores the old height relative to
                // the raised level: -6.54 for a low vertex, 0 for a raised one.
                tile.uv2[v] = {now, tile.vertices[v].y - kMaxHeight, 0.25f};
                // Flips between the two heights, so repeated dabs on the same patch still move all
                // of its 400 vertices.
                tile.vertices[v].y = tile.vertices[v].y > 0 ? 0.0f : kMaxHeight;
            }
        tile.RecalculateNormals();
        tile.MarkChanged(engine::kMeshPositions | engine::kMeshColors | engine::kMeshUV2);
    }
};

}  // namespace render_bench
