#pragma once
// EnemySpawn: marks where a section creates an enemy, from forceEnemyToSpawn when set and
// from CoreDef.enemyPrefab otherwise. enemyInstance is the enemy created here; gates read it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/actors/Enemy.h"

class CoreDef;
class RunnersAllyLogic;

class EnemySpawn final : public engine::Component {
public:
    engine::Ref<Enemy> forceEnemyToSpawn;  // template; optional
    engine::Ref<Enemy> enemyInstance;

    // The section's set-up for this marker: the enemy is created under `section`, set up
    // to hunt `targets`, placed at the marker's x and z on the ground plane (y = 0) and
    // turned to face −z. With no template to use, a warning is logged and nothing is made.
    Enemy* SpawnEnemy(const CoreDef* def, RunnersAllyLogic* targets, engine::Transform* section);

    template <class R>
    static void Reflect(R& r) {
        r.Field("forceEnemyToSpawn", &EnemySpawn::forceEnemyToSpawn);
        r.Field("enemyInstance", &EnemySpawn::enemyInstance);
    }
};
