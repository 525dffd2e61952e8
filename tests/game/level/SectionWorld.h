#pragma once
// A section template built from data for the section's and the core game's tests: ground
// (with a one-tile snapshot of fully painted land at tile (0, 0)), projection, navigation
// mesh, camera logic, the runners' logic with its gates' queue, an immobile body, an
// active runner spawn point 3 units up at (2, 3, 5) and an inactive one, two enemy spawn
// points (the second naming its own template), an island, and a path of two points
// ending at (4, 0, 30). Tuning is the shipped CoreDef with the shipped runner, win
// zone and ground definition, held by a CoreDefProvider on `root`; a PoolsManager as in
// the game scene.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"
#include "game/core/PaintableDef.h"
#include "game/ground/MeshDataColor.h"
#include "game/ground/PaintableTilesColorSerialized.h"
#include "game/ground/PaintableTilesSaver.h"
#include "game/input/CamController.h"
#include "game/level/CoreController.h"
#include "game/level/LevelRewards.h"
#include "game/level/Section.h"
#include "toolkit/foundation/PoolsManager.h"

namespace game_test {

inline constexpr const char* kWiredSection = R"({
  "name": "Wired",
  "components": [
    {"type": "Section", "difficulty": 0, "positionFromScreenPos": "Projection", "paintable": "Ground",
     "savedGround": "Ground", "start": "Start", "path": ["P0", "Goal"], "runnersAllyLogic": ".",
     "dynamicNavMesh": "NavMesh", "cameraLogic": "CameraLogic"},
    {"type": "RunnersAllyLogic", "section": ".", "stopMainRunner": "Gates"}
  ],
  "children": [
    {"name": "Start", "position": [3, 0, -6]},
    {"name": "P0", "position": [2, 0, 12]},
    {"name": "Goal", "position": [4, 0, 30]},
    {"template": "ground/ground.json", "name": "Ground"},
    {"name": "Projection", "components": [{"type": "PositionFromScreenPos"}]},
    {"name": "NavMesh", "active": false, "components": [
      {"type": "NavMeshSurface", "center": [5, 0, 15], "size": [30, 3, 40], "layerMask": 256},
      {"type": "DynamicNavMesh", "navMesh": "NavMesh"}]},
    {"name": "CameraLogic", "components": [{"type": "CameraPositionLogic", "section": "."}]},
    {"name": "Gates", "components": [{"type": "StopQueue"}]},
    {"name": "Crate", "components": [{"type": "Rigidbody", "isKinematic": true},
                                     {"type": "ImmobileWhenEditing", "body": "Crate"}]},
    {"name": "Spawn", "position": [2, 3, 5], "components": [{"type": "RunnerAllySpawn"}]},
    {"name": "Unused", "active": false, "position": [8, 0, 5], "components": [{"type": "RunnerAllySpawn"}]},
    {"name": "Hunter", "position": [6, 2, 20], "components": [{"type": "EnemySpawn"}]},
    {"name": "Sprinter", "position": [-3, 0, 22],
     "components": [{"type": "EnemySpawn", "forceEnemyToSpawn": "templates/enemy_direct.json"}]},
    {"template": "templates/island.json", "name": "Island", "position": [10, -1, 25]}
  ]
})";

struct SectionWorld {
    engine::Engine engine;
    CoreDef def;
    PaintableDef paintableDef;
    PaintableTilesColorSerialized snapshot;
    engine::GameObject* root = nullptr;
    Section* prototype = nullptr;
    std::vector<std::string> errors;

    SectionWorld() {
        engine::Assets& assets = engine.GetAssets();
        def = *assets.Load<CoreDef>("defs/core.json");
        paintableDef = *assets.Load<PaintableDef>("ground/paintable.json");
        def.paintableDef = &paintableDef;
        def.runnerAllyPrefab = assets.LoadTemplate("templates/runner.json");
        def.winZonePrefab = assets.LoadTemplate("templates/win_zone.json")->transform();
        def.enemyPrefab = assets.LoadTemplate("templates/enemy.json");
        engine::GameObject* pools = engine.CreateGameObject("Pools");  // the ground's tiles are pooled
        pools->AddComponent<Tessel::Pooling::PoolsManager>()->poolsContainer = pools->transform();
        root = engine.CreateGameObject("Core");
        root->AddComponent<CoreDefProvider>()->coreDef = &def;

        engine::GameObject* tree = assets.BuildTree(engine::Json::parse(kWiredSection), "wired section",
                                                    engine.PrototypeRoot(), errors);
        if (!tree) return;
        prototype = tree->GetComponent<Section>();
        const int n = prototype->paintable->GridSize();
        snapshot.coords = {{0, 0}};
        snapshot.meshDatas = {
            MeshDataColor::FromAlphas(std::vector<uint8_t>(size_t((n + 1) * (n + 1)), 255))};
        prototype->savedGround->savedTilesColor = &snapshot;
    }

    // A core game under `root` playing `progression` with the shipped player: a camera
    // rig, the score, the rewards and a dynamic container, as in the core game's template.
    CoreController* AddCoreGame(const ProgressionDef& progression) {
        def.progression = &progression;
        def.player.prefab = engine.GetAssets().LoadTemplate("templates/player.json");
        engine::GameObject* game = engine.CreateGameObject("CoreGame", root->transform());
        game->SetActive(false);
        auto* core = game->AddComponent<CoreController>();
        core->def = &def;
        core->cam = engine.CreateGameObject("Camera", game->transform())->AddComponent<CamController>();
        core->scoreController = game->AddComponent<ScoreController>();
        core->rewards = game->AddComponent<LevelRewards>();
        core->rewards->scoreController = core->scoreController;
        core->dynamicCont = engine.CreateGameObject("Dynamic", game->transform())->transform();
        game->SetActive(true);
        return core;
    }
};

}  // namespace game_test
