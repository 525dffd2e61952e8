#pragma once
// SpawnWhenReachGround: makes a body a carrier. The first frame its ahead detection reads
// land, it stops for good (both speeds 0), and releases one enemy per template of
// prefabToSpawn, in order, beside itself (under its parent), on the positions of the
// positionsForSpawn formation, facing its own direction. Then the carrier's own Enemy (on
// its object or nearest ancestor) stops hunting. It fires once and stays disabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/actors/SpeedManager.h"
#include "game/formations/PositionsDef.h"

class Enemy;

class SpawnWhenReachGround final : public engine::Component {
public:
    // After the ground detections, so that it never reads one that has not looked yet.
    static constexpr int kExecutionOrder = 100;

    engine::Ref<GroundTypeDetection> groundForwardDetection;
    engine::Ref<SpeedManager> speedManager;
    std::vector<engine::Ref<Enemy>> prefabToSpawn;   // templates
    engine::Ref<PositionsDef> positionsForSpawn;     // offsets rotated by its object's rotation
    engine::Ref<RunnersAllyLogic> runnersAllyLogic;  // handed to the released enemies

    void Setup(RunnersAllyLogic* logic) { runnersAllyLogic = logic; }

    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("groundForwardDetection", &SpawnWhenReachGround::groundForwardDetection);
        r.Field("speedManager", &SpawnWhenReachGround::speedManager);
        r.Field("prefabToSpawn", &SpawnWhenReachGround::prefabToSpawn);
        r.Field("positionsForSpawn", &SpawnWhenReachGround::positionsForSpawn);
        r.Field("runnersAllyLogic", &SpawnWhenReachGround::runnersAllyLogic);
    }
};
