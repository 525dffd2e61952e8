#pragma once
// GenericPrefabSpawner<T>: keeps one instance of the template `prefab` (a T on it: a
// component type, or the Transform) as a child of its own object, through the pools. It
// spawns at creation and again each time its pooled object is taken out; it gives the
// instance (and any other child) back when its object is released. A null prefab
// disables it.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "toolkit/foundation/PooledObjectListener.h"
#include "toolkit/foundation/PoolsManager.h"

namespace Tessel::Pooling {

// Spawns the PrefabSpawner of root, then recursively every spawner below it (see
// GenericPrefabSpawner::RecursiveSpawn). A tool for building nested templates.
void RecursiveSpawnFrom(engine::GameObject* root);

namespace detail {
// Spawns in progress, one inside another: a template that spawns itself would otherwise
// nest without end. No authored tree is this deep.
inline constexpr int kMaxNestedSpawns = 32;
inline int nestedSpawns = 0;
void ReportTooDeep(const engine::GameObject& spawner);
void ReportSelfSpawn(const engine::GameObject& spawner);
}  // namespace detail

template <class T>
class GenericPrefabSpawner : public engine::Component, public PooledObjectListener {
public:
    engine::Ref<T> prefab;

    template <class R>
    static void Reflect(R& r) {
        r.Field("prefab", &GenericPrefabSpawner::prefab);
    }

    void Awake() override { Spawn(); }

    void Spawn() {
        T* source = prefab.Get();
        if (!source) return;
        // A copied template's references to itself point at the copy: a spawner inside its
        // own prefab would copy itself without end.
        if (transform()->IsChildOf(TransformOf(source))) return detail::ReportSelfSpawn(*gameObject());
        if (detail::nestedSpawns >= detail::kMaxNestedSpawns) return detail::ReportTooDeep(*gameObject());
        Clean();
        ++detail::nestedSpawns;  // spawners inside the new instance spawn while it activates
        T* spawned = PoolsManager::InstantiatePrefab(source, transform());
        if (spawned) {
            instance = spawned;
            engine::Transform* t = TransformOf(spawned);
            t->SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
            t->SetLocalScale(glm::vec3(1.0f));
            t->gameObject()->SetActive(true);
        }
        --detail::nestedSpawns;
        if (spawned) OnSpawned();
    }

    // Spawns this spawner's object, then every spawner below it, again and again down the
    // tree (a spawner below another is reached through each and spawns each time).
    void RecursiveSpawn() { RecursiveSpawnFrom(gameObject()); }
    static void RecursiveSpawn(engine::GameObject* root) { RecursiveSpawnFrom(root); }

    void OnRelease() override { Clean(); }
    void OnReset() override { Spawn(); }

protected:
    engine::Ref<T> instance;

    // Gives back the instance if it is still this object's child (one moved elsewhere is
    // left alone and stays referenced), then every other child, whoever created it. A
    // spawner without prefab is disabled and leaves its children alone.
    void Clean() {
        if (!prefab) return;
        if (T* current = instance.Get()) {
            engine::Transform* t = TransformOf(current);
            if (t->parent() == transform()) {
                PoolsManager::ReleaseObject(t->gameObject());
                instance.Reset();
            }
        }
        std::vector<engine::Ref<engine::GameObject>> children;
        for (engine::Transform* child : transform()->children()) children.emplace_back(child->gameObject());
        for (auto& child : children)
            if (engine::GameObject* go = child.Get()) PoolsManager::ReleaseObject(go);
    }

    // Called after each spawn.
    virtual void OnSpawned() {}

private:
    static engine::Transform* TransformOf(T* object) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return object->transform();
        else if constexpr (std::is_same_v<T, engine::Transform>)
            return object;
        else
            return object->transform();
    }
};

}  // namespace Tessel::Pooling
