#pragma once
// A scene for ground tests: an engine, tuning reachable through a CoreDefProvider, object
// pools, and helpers that make a tiled ground (from the shipped tile template) or a lone tile.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshPlaneBuilder.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/Assets.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"
#include "game/core/PaintableDef.h"
#include "game/ground/Paintable.h"
#include "game/ground/PaintableTiled.h"
#include "game/ground/PaintableTilesSync.h"
#include "toolkit/foundation/PoolsManager.h"

struct GroundScene : ::testing::Test {
    engine::Engine engine;
    PaintableDef paintableDef;
    CoreDef coreDef;
    engine::GameObject* core = nullptr;

    GroundScene() {
        coreDef.paintableDef = &paintableDef;
        core = engine.CreateGameObject("Core");
        core->AddComponent<CoreDefProvider>()->coreDef = &coreDef;
        engine.CreateGameObject("Pools")->AddComponent<Tessel::Pooling::PoolsManager>();
    }

    // A prepared ground whose tiles come from assets/ground/tile.json.
    PaintableTiled* MakeGround(float tileSize = 10, float resolution = 5, glm::vec3 position = {}) {
        engine::GameObject* go = engine.CreateGameObject("Ground", core->transform());
        go->transform()->SetPosition(position);
        auto* ground = go->AddComponent<PaintableTiled>();
        ground->tileSize = tileSize;
        ground->resolution = resolution;
        ground->tilePrefab = engine.GetAssets().LoadTemplate<Paintable>("ground/tile.json");
        EXPECT_TRUE(ground->tilePrefab) << "the tile template loads";
        ground->Setup();
        return ground;
    }

    // A prepared tile of n × n quads over `size` units, outside any tiled ground.
    Paintable* MakeTile(int n = 50, float size = 10, glm::vec3 position = {},
                        glm::vec3 scale = glm::vec3(1)) {
        engine::GameObject* go = engine.CreateGameObject("Tile", core->transform());
        go->SetActive(false);
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(scale);
        auto* filter = go->AddComponent<engine::MeshFilter>();
        filter->mesh = engine::MeshPlaneBuilder::CreatePlane(n, n, size, size);
        auto* tile = go->AddComponent<Paintable>();
        tile->collider = go->AddComponent<engine::MeshCollider>();
        go->AddComponent<engine::MeshRenderer>();
        go->SetActive(true);
        tile->collider->SetMesh(filter->mesh);
        tile->Setup();
        return tile;
    }

    // What the frame's tail work does before physics and drawing.
    void ApplyTileChanges() { engine.Get<PaintableTilesSync>().ApplyAll(); }
};
