/*
 * Waits for the ground ahead to turn solid, then halts the carrier and puts its enemies into the
 * scene in a single frame. Each enemy is created, given the runners' logic, and then placed.
 */
#include "game/actors/SpawnWhenReachGround.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/actors/Enemy.h"

ENGINE_REGISTER_TYPE(SpawnWhenReachGround);

void SpawnWhenReachGround::Update() {
    GroundTypeDetection* ahead = groundForwardDetection.Get();
    if (!ahead || ahead->currentType != GroundTypeDetection::Type::Solid) return;
    if (SpeedManager* speed = speedManager.Get()) {
        // Both speeds are zeroed because the speed manager picks between them by ground, so the
        // carrier stays still on either.
        speed->speedOnSolid = 0;
        speed->speedOnWater = 0;
    }
    SetEnabled(false);
    ahead->SetEnabled(false);

    engine::Engine& engine = GetEngine();
    engine::Transform* parent = transform()->parent();
    const glm::quat facing = transform()->rotation();
    PositionsDef* formation = positionsForSpawn.Get();
    if (!formation && !prefabToSpawn.empty())
        engine::Log::Warning("SpawnWhenReachGround on " + gameObject()->name +
                             ": no positionsForSpawn; the enemies are released where the carrier stands");
    for (size_t i = 0; i < prefabToSpawn.size(); ++i) {
        Enemy* released = engine.Instantiate(prefabToSpawn[i].Get(), parent);
        if (!released) {
            engine::Log::Warning("SpawnWhenReachGround on " + gameObject()->name + ": entry " +
                                 std::to_string(i) + " of prefabToSpawn is empty; nothing released for it");
            // The index still advances, so later enemies keep their own formation positions.
            continue;
        }
        released->Setup(runnersAllyLogic.Get());
        glm::vec3 at = transform()->position();
        if (formation) {
            engine::Transform* anchor = formation->transform();
            // With the anchor at (10, 0, 0) turned 90 degrees about y, an offset of (0, 0, 2)
            // lands at (12, 0, 0).
            at = anchor->position() + anchor->rotation() * formation->GetLocalPositionIndex(int(i));
        }
        released->transform()->SetPositionAndRotation(at, facing);
        if (Enemy* own = gameObject()->GetComponentInParent<Enemy>()) own->SetEnabled(false);
    }
}
