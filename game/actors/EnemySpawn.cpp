/*
 * Resolves which enemy template to use, instantiates it under the section, then hands it its
 * runners and places it.
 */
#include "game/actors/EnemySpawn.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/CoreDef.h"

ENGINE_REGISTER_TYPE(EnemySpawn);

Enemy* EnemySpawn::SpawnEnemy(const CoreDef* def, RunnersAllyLogic* targets, engine::Transform* section) {
    const Enemy* original = forceEnemyToSpawn.Get();
    // The marker's own template wins. A null def, or a prefab without an Enemy component, ends in
    // the warning below.
    if (!original && def && def->enemyPrefab) original = def->enemyPrefab->GetComponent<Enemy>();
    if (!original) {
        engine::Log::Warning(
            "EnemySpawn " + gameObject()->name +
            ": neither forceEnemyToSpawn nor the tuning's enemyPrefab names an enemy; none is created");
        return nullptr;
    }
    Enemy* enemy = GetEngine().Instantiate(original, section);
    enemy->Setup(targets);
    // Only x and z are taken over: a marker at (3, 2, 40) puts the enemy at (3, 0, 40).
    const glm::vec3 at = transform()->position();
    // A half turn about the vertical axis: facing −z, as the section's runners are made.
    enemy->transform()->SetPositionAndRotation({at.x, 0, at.z},
                                               glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    enemyInstance = enemy;
    return enemy;
}
