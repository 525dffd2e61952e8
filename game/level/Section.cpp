/*
 * Populates a section instance and can restart the game on a chosen section. Setup first makes
 * sure there is a goal, then connects the ground's change checker, creates runners, enemies and
 * the win zone, prepares the ground and sets up the runners' logic last. Parts that are absent are
 * collected along the way and reported in a single warning at the end.
 */
#include "game/level/Section.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/actors/AtLowGroundHeight.h"
#include "game/actors/EnemySpawn.h"
#include "game/actors/RunnerAllySpawn.h"
#include "game/core/CoreDef.h"
#include "game/gates/IslandSpawn.h"
#include "game/ground/IsDirtyChecker.h"
#include "game/level/AppController.h"
#include "game/level/CoreController.h"

ENGINE_DEFINE_TYPE(Section);

namespace {
// Runners and enemies start facing −z: a half turn about the vertical axis.
const glm::quat kFacingBack = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
}  // namespace

engine::Transform* Section::Goal() const { return path.empty() ? nullptr : path.back().Get(); }

void Section::Setup(const ::CoreDef* def) {
    const std::string where = "Section " + gameObject()->name;
    engine::Transform* goal = Goal();
    // Checked before anything is created, so a section without a goal is left untouched. The goal
    // is needed further down as the win zone's parent and for offsetX.
    if (!goal) {
        engine::Log::Error(where + ": the path has no last point; the section cannot be set up");
        return;
    }
    // Stands in when no asset is given; built once and shared by all later calls.
    static const ::CoreDef kDefaults;
    const ::CoreDef& tuning = def ? *def : kDefaults;
    std::string missing;
    auto note = [&missing](const char* part) {
        missing += missing.empty() ? part : std::string(", ") + part;
    };

    PaintableTiled* ground = paintable.Get();
    // Stays null without a ground, and the null is still handed to the navigation mesh and the
    // islands.
    IsDirtyChecker* dirty = ground ? ground->GetComponent<IsDirtyChecker>() : nullptr;
    if (DynamicNavMesh* nav = dynamicNavMesh.Get())
        nav->paintableDirtyChecker = dirty;
    else
        note("dynamicNavMesh");
    // Noted only when there is a ground; an absent ground is reported once, as "paintable",
    // further down.
    if (ground && !dirty) note("the ground's IsDirtyChecker");
    for (IslandSpawn* island : gameObject()->GetComponentsInChildren<IslandSpawn>(false))
        island->Setup(dirty, runnersAllyLogic.Get());

    // Must stay ahead of the logic's Setup below: this call fills allyInstance on the spawn
    // points.
    SpawnRunners(tuning);
    for (EnemySpawn* spawn : gameObject()->GetComponentsInChildren<EnemySpawn>(false))
        spawn->SpawnEnemy(&tuning, runnersAllyLogic.Get(), transform());

    if (engine::Transform* winZone = tuning.winZonePrefab.Get())
        GetEngine().Instantiate(winZone, goal);
    else
        note("the CoreDef's winZonePrefab");

    // The ground and the projection take their low height now rather than at their first
    // frame: a section made during a frame's routines is drawn in that frame, before its
    // components start, and would show its water as a slab of land covering the runners.
    for (AtLowGroundHeight* low : gameObject()->GetComponentsInChildren<AtLowGroundHeight>(false))
        low->FixPosition();
    if (ground)
        ground->Setup();
    else
        note("paintable");
    // The starting land is loaded once the ground's own Setup has run.
    if (PaintableTilesSaver* saver = savedGround.Get())
        saver->NewLoad();
    else
        note("savedGround");
    if (RunnersAllyLogic* logic = runnersAllyLogic.Get()) {
        // A section already assigned to the logic is kept; only an empty reference is filled in.
        if (!logic->section) logic->section = this;
        logic->Setup();
    } else {
        note("runnersAllyLogic");
    }

    // Read while the section is still where it was instantiated, before the core game moves it; a
    // goal at x = 3 gives 3.
    offsetX = goal->position().x;
    if (!missing.empty()) engine::Log::Warning(where + ": set up without " + missing);
}

void Section::SpawnRunners(const ::CoreDef& def) {
    std::vector<RunnerAllySpawn*> spawns = gameObject()->GetComponentsInChildren<RunnerAllySpawn>(false);
    // A section without runner spawn points is valid, so it returns before the prefab is looked at
    // and logs nothing.
    if (spawns.empty()) return;
    engine::GameObject* prefab = def.runnerAllyPrefab.Get();
    if (!prefab) {
        engine::Log::Error(
            "Section " + gameObject()->name + ": " + std::to_string(spawns.size()) +
            " runner spawn points but the CoreDef has no runnerAllyPrefab; no runner is created");
        return;
    }
    for (RunnerAllySpawn* spawn : spawns) {
        engine::GameObject* runner = GetEngine().Instantiate(*prefab, transform());
        // Only x and z come from the spawn point: one at (2, 5, 7) puts its runner at (2, 0, 7).
        const glm::vec3 at = spawn->transform()->position();
        runner->transform()->SetPositionAndRotation({at.x, 0, at.z}, kFacingBack);
        spawn->allyInstance = runner->GetComponent<RunnerAlly>();
        if (!spawn->allyInstance)
            engine::Log::Error("Section " + gameObject()->name + ": the runner template " + prefab->name +
                               " has no RunnerAlly on its root");
    }
}

// Looks through the scene's roots for the first application shell. If the shell or its core game
// is not found, the call ends quietly; both writes come after these checks, so a restart is not
// requested without the forced list.
void Section::TestSection(Section* b) {
    if (!b) return;
    AppController* app = nullptr;
    for (engine::Transform* root : b->GetEngine().Roots())
        if ((app = root->gameObject()->GetComponentInChildren<AppController>(false))) break;
    if (!app) return;
    CoreController* core = app->coreGame.Get();
    if (!core) return;
    core->debugForcedLevel = {b};
    app->needRestart = true;
}
