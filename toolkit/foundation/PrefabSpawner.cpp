#include "toolkit/foundation/PrefabSpawner.h"

#include "engine/core/Log.h"

namespace Tessel::Pooling {

namespace {
// Each spawner below another is spawned again through every spawner above it, so the work
// grows quickly with depth; a budget keeps a runaway tree from hanging the tool.
constexpr int kSpawnBudget = 1024;

void SpawnFrom(engine::GameObject* root, int& budget) {
    if (!root || budget <= 0) return;
    engine::Ref<engine::GameObject> self = root;
    if (auto* spawner = root->GetComponent<PrefabSpawner>()) {
        if (--budget == 0) {
            engine::Log::Error("PrefabSpawner.RecursiveSpawn: more than " + std::to_string(kSpawnBudget) +
                               " spawns under " + root->name + "; stopped");
            return;
        }
        spawner->Spawn();
    }
    if (!self) return;
    // Collected after the spawn, so spawners inside the new instance are included.
    std::vector<engine::Ref<PrefabSpawner>> below;
    for (PrefabSpawner* s : root->GetComponentsInChildren<PrefabSpawner>()) below.emplace_back(s);
    for (auto& ref : below)
        if (PrefabSpawner* s = ref.Get(); s && s->gameObject() != root) SpawnFrom(s->gameObject(), budget);
}
}  // namespace

void RecursiveSpawnFrom(engine::GameObject* root) {
    int budget = kSpawnBudget;
    SpawnFrom(root, budget);
}

void detail::ReportTooDeep(const engine::GameObject& spawner) {
    engine::Log::Error("PrefabSpawner: spawns nest deeper than " + std::to_string(kMaxNestedSpawns) +
                       " levels at " + spawner.name + " (do templates spawn each other?); stopped");
}

void detail::ReportSelfSpawn(const engine::GameObject& spawner) {
    engine::Log::Error("PrefabSpawner: the template of " + spawner.name +
                       " contains the spawner itself; nothing spawned");
}

ENGINE_REGISTER_TYPE(PrefabSpawner);

}  // namespace Tessel::Pooling
