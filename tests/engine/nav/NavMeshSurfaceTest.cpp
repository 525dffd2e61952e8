#include <gtest/gtest.h>

#include <memory>

#include "NavTestGround.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/Assets.h"

namespace {

using engine::NavPathStatus;

constexpr int kGroundLayer = 8;

bool AllLand(float, float) { return true; }
bool Cut(float x, float) { return x < 13.0f || x > 17.0f; }  // water across ground tile 1

// Runs a routine on its own object, the way the game's components do.
class RoutineRunner final : public engine::Component {
public:
    bool finished = false;
    bool inEffect = false;
    engine::Routine Run(engine::Ref<engine::NavMeshSurface> surface) {
        co_await engine::NavMeshSurface::UpdateNavMeshRoutine(surface);
        finished = true;
        if (!surface) co_return;
        co_await surface->LastUpdate().Wait();
        inEffect = true;
    }
};

class NavMeshSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int x = 0; x < 3; ++x) tiles[x] = AddTile(x, AllLand);
        auto* go = engine.CreateGameObject("Section");
        surface = go->AddComponent<engine::NavMeshSurface>();
        surface->agentRadius = 0.4f;
        surface->center = {15, 3.025f, 5};  // bounds from y 0.05 (just above the water) to 6
        surface->size = {30, 5.95f, 10};
        surface->layerMask = 1u << kGroundLayer;
    }

    // A ground tile object as the game makes them: a grid mesh under a mesh collider.
    engine::MeshCollider* AddTile(int x, const navtest::LandMap& land) {
        auto* go = engine.CreateGameObject("Tile " + std::to_string(x));
        go->layer = kGroundLayer;
        go->transform()->SetPosition({x * navtest::kTile, 0, 0});
        auto* collider = go->AddComponent<engine::MeshCollider>();
        collider->SetMesh(TileMesh(x, land));
        return collider;
    }
    static std::shared_ptr<engine::Mesh> TileMesh(int x, const navtest::LandMap& land) {
        auto mesh = std::make_shared<engine::Mesh>();
        std::vector<int> indices;
        navtest::TileGrid(x, 0, land, mesh->vertices, indices);
        for (glm::vec3& v : mesh->vertices) v.x -= x * navtest::kTile;  // local to the tile
        mesh->triangles.assign(indices.begin(), indices.end());
        mesh->grid = {navtest::kCells, navtest::kTile / navtest::kCells};
        mesh->RecalculateBounds();
        return mesh;
    }
    // Lowers the tile's ground the way painting does: heights edited in place, mesh given again.
    void Reshape(int x, const navtest::LandMap& land) {
        auto mesh = tiles[x]->mesh();
        auto fresh = TileMesh(x, land);
        for (size_t i = 0; i < mesh->vertices.size(); ++i) mesh->vertices[i].y = fresh->vertices[i].y;
        mesh->MarkChanged(engine::kMeshPositions);
        tiles[x]->SetMesh(mesh);
    }
    NavPathStatus Across() {
        engine::NavPath path;
        nav.CalculatePath({2, 1.5f, 5}, {28, 1.5f, 5}, engine::NavAreas::kAllAreas, path);
        return path.status;
    }

    engine::Engine engine;
    engine::NavMesh& nav = engine.Get<engine::NavMesh>();
    engine::MeshCollider* tiles[3] = {};
    engine::NavMeshSurface* surface = nullptr;
};

TEST_F(NavMeshSurfaceTest, BuildTakesTheEnabledCollidersOnItsLayersInsideItsBounds) {
    surface->BuildNavMesh();
    EXPECT_EQ(Across(), NavPathStatus::Complete);
    EXPECT_EQ(surface->navMeshData().Sources().size(), 3u);

    tiles[1]->gameObject()->layer = 0;  // a layer outside the mask
    surface->BuildNavMesh();
    EXPECT_EQ(Across(), NavPathStatus::Partial);

    tiles[1]->gameObject()->layer = kGroundLayer;
    tiles[1]->gameObject()->SetActive(false);
    surface->BuildNavMesh();
    EXPECT_EQ(Across(), NavPathStatus::Partial);

    tiles[1]->gameObject()->SetActive(true);
    surface->size.x = 18;  // tile 2 now lies outside the bounds
    surface->center.x = 9;
    surface->BuildNavMesh();
    EXPECT_EQ(surface->navMeshData().Sources().size(), 2u);
    EXPECT_EQ(Across(), NavPathStatus::Partial);
}

// The routine's steps run back to back: the update is handed to the worker in the frame
// the routine starts, and (on a fixed swap frame) is in effect from the next frame start.
TEST_F(NavMeshSurfaceTest, UpdateRoutineStartsTheUpdateAtOnceAndOnlyTheChangedTilesAreRebuilt) {
    engine.Get<engine::NavMesh>().swapAfterFrames = 1;
    surface->BuildNavMesh();
    auto unchanged =
        surface->navMeshData().FindSource(static_cast<uint32_t>(tiles[0]->InstanceId()))->geometry;
    Reshape(1, Cut);

    auto* runner = engine.CreateGameObject("Runner")->AddComponent<RoutineRunner>();
    runner->StartRoutine(runner->Run(surface));
    EXPECT_TRUE(runner->finished);
    ASSERT_TRUE(surface->LastUpdate());
    EXPECT_EQ(Across(), NavPathStatus::Complete);  // started, not yet in effect

    engine::NavMeshUpdateOperation op = surface->LastUpdate();
    engine.Tick();
    ASSERT_TRUE(runner->inEffect);  // a routine awaiting the handle resumed in that frame
    EXPECT_TRUE(op.wasApplied());
    EXPECT_EQ(surface->navMeshData().LastUpdate().frames, 1);
    EXPECT_EQ(Across(), NavPathStatus::Partial);
    // Only the tile under the cut is rebuilt; the unchanged tiles' geometry is shared, not
    // copied again.
    EXPECT_EQ(surface->navMeshData().LastUpdate().tiles, (std::vector<glm::ivec2>{{1, 0}}));
    EXPECT_EQ(surface->navMeshData().FindSource(static_cast<uint32_t>(tiles[0]->InstanceId()))->geometry,
              unchanged);
}

TEST_F(NavMeshSurfaceTest, DestroyingTheSurfaceDuringAnUpdateIsSafe) {
    surface->BuildNavMesh();
    surface->cellSize = 0.1f;  // changed settings: every tile on the worker
    engine::NavMeshUpdateOperation op = surface->UpdateNavMesh();
    engine.DestroyImmediate(surface->gameObject());
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(op.wasApplied());
    EXPECT_TRUE(nav.Meshes().empty());
    engine.RunFrames(3);

    // And during the routine, before the update has started.
    auto* go = engine.CreateGameObject("Section 2");
    auto* second = go->AddComponent<engine::NavMeshSurface>();
    auto* runner = engine.CreateGameObject("Runner")->AddComponent<RoutineRunner>();
    runner->StartRoutine(runner->Run(second));
    engine.Destroy(go);
    engine.RunFrames(4);
    EXPECT_TRUE(runner->finished);
}

TEST_F(NavMeshSurfaceTest, NoSourcesOrAnUnknownAreaAreReported) {
    surface->layerMask = 0;
    engine::LogCapture log;
    surface->BuildNavMesh();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no sources"), 1);
    EXPECT_EQ(Across(), NavPathStatus::Invalid);

    surface->layerMask = 1u << kGroundLayer;
    surface->defaultArea = "Lava";
    surface->BuildNavMesh();
    EXPECT_FALSE(surface->UpdateNavMesh());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "unknown area 'Lava'"), 2);
    EXPECT_EQ(Across(), NavPathStatus::Invalid);  // the empty mesh stayed
}

TEST(NavMeshSurface, FieldsAreReadFromTemplates) {
    engine::Engine engine;
    std::vector<std::string> errors;
    auto json = engine::Json::parse(R"({"name": "Section", "components": [{"type": "NavMeshSurface",
        "agentRadius": 0.3, "tileSize": 40, "size": [40, 6, 12], "layerMask": 256, "defaultArea": "Walkable"}]})");
    engine::GameObject* go = engine.GetAssets().BuildTree(json, "test", nullptr, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto* surface = go->GetComponent<engine::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    EXPECT_FLOAT_EQ(surface->agentRadius, 0.3f);
    EXPECT_EQ(surface->tileSize, 40);
    EXPECT_EQ(surface->size, glm::vec3(40, 6, 12));
    EXPECT_EQ(surface->layerMask, 256u);
}

}  // namespace
