#pragma once
// IslandSpawn: a place in the water where runners appear once the player has drawn land
// there. After each stroke (the ground's change flag) it samples count.forceCount points
// of its formation around itself (offsets unrotated); when none lies over water it is
// revealed (animator bool "IsVisible"), and kSpawnDelay seconds of game time later one
// runner of the tuning's runner template appears at each of `spawns`, as a waiting runner
// of the section, and DidSpawn is raised. It is revealed at most once.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/core/CoreBehaviour.h"
#include "game/formations/PositionsDef.h"
#include "game/formations/PositionsForceCount.h"
#include "game/gates/IslandLabel.h"
#include "game/ground/IsDirtyChecker.h"

class IslandSpawn final : public CoreBehaviour {
public:
    static constexpr float kSpawnDelay = 0.3f;  // seconds of game time

    engine::Ref<engine::Animator> anim;
    engine::Ref<PositionsDef> positionsToCheckCircle;  // the sample points
    engine::Ref<PositionsForceCount> count;            // forceCount: how many are sampled
    float radiusToPaintOnValidate = 15;                // editing aid; play ignores it
    engine::Ref<IslandLabel> allyCount;
    int32_t maskGroundToPaint = 0;                      // "Pathfinding", set before the first frame
    engine::Ref<IsDirtyChecker> paintableDirtyChecker;  // set by Setup
    engine::Ref<RunnersAllyLogic> runnersAllyLogic;     // set by Setup
    std::vector<engine::Ref<engine::Transform>> spawns;
    bool hasSpawned = false;  // true from the moment the reveal starts
    engine::CallbackList<> DidSpawn;

    void Setup(IsDirtyChecker* dirtyChecker, RunnersAllyLogic* logic);
    // True when no sample point lies over water (no tile at all counts as dry).
    bool CheckPositions();
    // The reveal: its first step runs at once.
    engine::Routine ValidateShape();

    void Start() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        CoreBehaviour::Reflect(r);
        r.Field("anim", &IslandSpawn::anim);
        r.Field("positionsToCheckCircle", &IslandSpawn::positionsToCheckCircle);
        r.Field("count", &IslandSpawn::count);
        r.Field("radiusToPaintOnValidate", &IslandSpawn::radiusToPaintOnValidate);
        r.Field("allyCount", &IslandSpawn::allyCount);
        r.Field("maskGroundToPaint", &IslandSpawn::maskGroundToPaint);
        r.Field("paintableDirtyChecker", &IslandSpawn::paintableDirtyChecker);
        r.Field("runnersAllyLogic", &IslandSpawn::runnersAllyLogic);
        r.Field("spawns", &IslandSpawn::spawns);
        r.Field("hasSpawned", &IslandSpawn::hasSpawned);
    }
};
