/*
 * Waits for land under an island, then reveals it and creates its runners. Setup supplies the
 * change flag and the section's logic. Update tests the ground only while that flag is up, and the
 * first success starts a routine that ends the testing, waits, spawns and notifies. Without a flag
 * object Update never starts the reveal.
 */
#include "game/gates/IslandSpawn.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/RunnerAlly.h"
#include "game/core/CoreDef.h"

ENGINE_REGISTER_TYPE(IslandSpawn);

void IslandSpawn::Setup(IsDirtyChecker* dirtyChecker, RunnersAllyLogic* logic) {
    paintableDirtyChecker = dirtyChecker;
    runnersAllyLogic = logic;
    // The label shows the number of spawn points at this moment, so spawns must be filled before
    // Setup.
    if (IslandLabel* label = allyCount.Get()) label->text = "+" + std::to_string(spawns.size());
}

// Overwrites any stored mask, so the field's saved value no longer matters once this has run.
void IslandSpawn::Start() {
    // The paintable tiles only: obstacles standing in the water do not make land.
    maskGroundToPaint = int32_t(engine::Layers::GetMask({"Pathfinding"}));
    if (!positionsToCheckCircle || !count)
        engine::Log::Warning("IslandSpawn " + gameObject()->name +
                             ": no sample formation or count; only the island's own position is checked");
}

bool IslandSpawn::CheckPositions() {
    const glm::vec3 here = transform()->position();
    engine::RaycastHit hit;
    const uint32_t mask = uint32_t(maskGroundToPaint);
    PositionsDef* formation = positionsToCheckCircle.Get();
    const PositionsForceCount* samples = count.Get();
    if (!formation || !samples)
        return GroundTypeDetection::GetGroundTypeBelow(GetEngine(), here, hit, mask) !=
               GroundTypeDetection::Type::Water;
    // One wet sample is enough to fail, so the rest are skipped; a forceCount of 0 or less samples
    // nothing and passes.
    for (int i = 0; i < samples->forceCount; ++i) {
        const glm::vec3 p = here + formation->GetLocalPositionIndex(i);
        if (GroundTypeDetection::GetGroundTypeBelow(GetEngine(), p, hit, mask) ==
            GroundTypeDetection::Type::Water)
            return false;
    }
    return true;
}

void IslandSpawn::Update() {
    if (hasSpawned) return;
    const IsDirtyChecker* dirty = paintableDirtyChecker.Get();
    if (dirty && dirty->isDirty && CheckPositions()) StartRoutine(ValidateShape());
}

engine::Routine IslandSpawn::ValidateShape() {
    // Set before the wait; otherwise an Update during the delay could start another reveal.
    hasSpawned = true;
    if (engine::Animator* a = anim.Get()) a->SetBool("IsVisible", true);
    co_await engine::WaitForSeconds(kSpawnDelay);

    const ::CoreDef* def = CoreDef();
    const engine::GameObject* runnerTemplate = def ? def->runnerAllyPrefab.Get() : nullptr;
    if (!runnerTemplate && !spawns.empty())
        engine::Log::Warning("IslandSpawn " + gameObject()->name +
                             ": the tuning names no runner template; no runner appears");
    engine::Engine& engine = GetEngine();
    for (const engine::Ref<engine::Transform>& at : spawns) {
        // An empty spawn point is skipped without stopping the others.
        if (!at || !runnerTemplate) continue;
        RunnerAlly* runner = engine.Instantiate(*runnerTemplate, at.Get())->GetComponent<RunnerAlly>();
        // Without logic the runner still appears but is not registered with a section.
        if (RunnersAllyLogic* logic = runnersAllyLogic.Get()) logic->RegisterNewAllyRunner(runner, true);
    }
    // Raised last, so listeners run after the runners are created and registered; it is raised
    // even when no runner appeared.
    DidSpawn.Invoke();
}
