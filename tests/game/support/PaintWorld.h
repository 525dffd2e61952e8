#pragma once
// A small playing field (templates/paint_field.json) for the player's tests and
// benchmarks: the game's ground at the low ground height (painted land at y = 0, water at
// −maxHeight), the projection plane, a navigation surface over it rebuilt by a
// DynamicNavMesh, a main camera looking straight down, and the player from its template,
// set up as the core game does. Screen points for world points come from the camera, so
// strokes can be scripted in world units.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Camera.h"
#include "game/actors/DynamicNavMesh.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"
#include "game/core/PaintableDef.h"
#include "game/ground/IsDirtyChecker.h"
#include "game/ground/Paintable.h"
#include "game/ground/PaintableTiled.h"
#include "game/ground/PositionFromScreenPos.h"
#include "game/input/Player.h"
#include "game/level/CoreController.h"
#include "game/level/InputController.h"
#include "game/level/Section.h"

namespace game_test {

struct PaintWorld {
    engine::Engine engine;
    PaintableDef paintableDef;
    CoreDef def;
    engine::GameObject* root = nullptr;
    engine::Camera* camera = nullptr;
    PaintableTiled* ground = nullptr;
    IsDirtyChecker* dirty = nullptr;
    PositionFromScreenPos* projection = nullptr;
    engine::NavMeshSurface* surface = nullptr;
    DynamicNavMesh* dynamicNavMesh = nullptr;
    Section* section = nullptr;
    Player* player = nullptr;

    // `tune` edits the tuning (copied from the shipped assets) before anything reads it.
    explicit PaintWorld(const std::function<void(CoreDef&, PaintableDef&)>& tune = {}) {
        engine::Assets& assets = engine.GetAssets();
        def = *assets.Load<CoreDef>("defs/core.json");
        paintableDef = *assets.Load<PaintableDef>("ground/paintable.json");
        def.paintableDef = &paintableDef;
        if (tune) tune(def, paintableDef);

        root = engine.CreateGameObject("Core");
        root->AddComponent<CoreDefProvider>()->coreDef = &def;
        section =
            engine.Instantiate(assets.LoadTemplate<Section>("templates/paint_field.json"), root->transform());
        camera = section->gameObject()->GetComponentInChildren<engine::Camera>();
        projection = section->positionFromScreenPos.Get();
        ground = section->paintable.Get();
        dirty = ground->GetComponent<IsDirtyChecker>();
        dynamicNavMesh = section->dynamicNavMesh.Get();
        surface = dynamicNavMesh->navMesh.Get();
        dynamicNavMesh->paintableDirtyChecker = dirty;  // as the section's set-up does

        player = engine.Instantiate(assets.LoadTemplate<Player>("templates/player.json"), root->transform());
        player->Setup(projection, ground, dynamicNavMesh, section);
        engine.Tick();  // before its first frame the ground goes to the low height and the plane is fixed
        ground->Setup();
    }

    // Lets the navigation surface run (its first frame builds the mesh in full).
    void StartNavigation() { dynamicNavMesh->gameObject()->SetActive(true); }

    // Raised land: a disc of dabs of `radius` around (x, z), sent to the tiles at once.
    void PaintDisc(float x, float z, float radius) {
        for (float dx = -radius; dx <= radius; dx += 1)
            for (float dz = -radius; dz <= radius; dz += 1)
                if (dx * dx + dz * dz <= radius * radius)
                    ground->ApplyPaint({x + dx, 0, z + dz}, 1.5f, Player::kPaintColor);
        ground->ApplyPendingChanges();
    }

    // The paint amount (0..255) of the ground vertex nearest world (x, z); -1 with no tile there.
    int PaintAt(float x, float z) const {
        const float size = ground->tileSize;
        const glm::ivec2 tile(int(std::floor(x / size)), int(std::floor(z / size)));
        const Paintable* t = ground->FindTile(tile);
        if (!t) return -1;
        const int n = ground->GridSize();
        const float step = size / float(n);
        const int j = int(std::lround((x - tile.x * size) / step));
        const int i = int(std::lround((z - tile.y * size) / step));
        return t->VertColors()[size_t(i * (n + 1) + j)].a;
    }

    // The screen point over world (x, plane height, z).
    glm::vec2 Screen(float x, float z) const {
        const float planeY = -paintableDef.maxHeight * (1 - PositionFromScreenPos::kPlaneHeightFraction);
        return glm::vec2(camera->WorldToScreenPoint({x, planeY, z}));
    }

    // Puts the pointer over world (x, z) for the next frame's input phase and runs it.
    void PointAt(float x, float z) {
        engine.Get<engine::Input>().Feed(engine::InputEvent::MouseMove(Screen(x, z)));
        engine.Tick();
    }

    engine::NavPathStatus Route(glm::vec3 from, glm::vec3 to) {
        engine::NavPath path;
        engine.Get<engine::NavMesh>().CalculatePath(from, to, engine::NavMesh::AreaToMask(0), path);
        return path.status;
    }

    // Frames until `done` holds, giving the navigation worker real time to finish.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine.Tick();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    // The core game over this field, started, with an input controller that hands the finger
    // to it: scripted touches then go the whole way a player's do.
    CoreController* StartCoreGame() {
        engine::GameObject* coreObject = engine.CreateGameObject("CoreGame", root->transform());
        coreObject->SetActive(false);
        auto* core = coreObject->AddComponent<CoreController>();
        core->def = &def;
        coreObject->SetActive(true);
        core->SetCurrentPlayer(player->gameObject());
        core->Go();
        engine.CreateGameObject("Input")->AddComponent<InputController>()->core = core;
        return core;
    }
};

}  // namespace game_test
