#include "toolkit/foundation/PrefabSpawner.h"

#include "engine/core/Log.h"

namespace Tessel::Pooling {

namespace {
// A template that spawns itself would nest without end; no authored tree is this deep.
constexpr int kMaxDepth = 32;

void SpawnFrom(engine::GameObject* root, int depth) {
    if (!root) return;
    if (depth > kMaxDepth) {
        engine::Log::Error("PrefabSpawner.RecursiveSpawn: spawners nest deeper than " + std::to_string(kMaxDepth) +
                           " levels under " + root->name + " (a template spawning itself?); stopped");
        return;
    }
    engine::Ref<engine::GameObject> self = root;
    if (auto* spawner = root->GetComponent<PrefabSpawner>()) spawner->Spawn();
    if (!self) return;
    // Collected after the spawn, so spawners inside the new instance are included.
    std::vector<engine::Ref<PrefabSpawner>> below;
    for (PrefabSpawner* s : root->GetComponentsInChildren<PrefabSpawner>()) below.emplace_back(s);
    for (auto& ref : below)
        if (PrefabSpawner* s = ref.Get(); s && s->gameObject() != root) SpawnFrom(s->gameObject(), depth + 1);
}
}  // namespace

void RecursiveSpawnFrom(engine::GameObject* root) { SpawnFrom(root, 0); }

ENGINE_REGISTER_TYPE(PrefabSpawner);

}  // namespace Tessel::Pooling
