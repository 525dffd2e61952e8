#pragma once
// PoolsManager: the scene's object pools, one per template (keyed by the InstanceId of the
// template's object). Free objects wait, inactive, under poolsContainer and are reused
// oldest first; a pool grows one object at a time and never shrinks while the manager
// lives. Callers use the static operations only; whether a template is pooled is decided
// by a PooledObject on its root. Pooled objects are owned by their pool and destroyed only
// when the pools are cleared (application quit or the manager's destruction).
#include <map>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "toolkit/foundation/PooledObject.h"
#include "toolkit/foundation/UniqueInstance.h"

namespace Tessel::Pooling {

class PoolsManager final : public Tessel::UniqueInstance<PoolsManager> {
public:
    // An authored preload entry: create preloadCount objects of prefab at start.
    struct PreloadPrefab {
        engine::Ref<PooledObject> prefab;
        int preloadCount = 0;
        template <class R>
        static void Reflect(R& r) {
            r.Field("prefab", &PreloadPrefab::prefab);
            r.Field("preloadCount", &PreloadPrefab::preloadCount);
        }
    };

    // One pool per template. An object destroyed while in use stays in usedObjets (as a
    // dead Ref) until the pools are cleared. Plain lists, so that taking out and giving
    // back allocate nothing once a pool has grown.
    struct Pool {
        int id = -1;
        engine::Ref<PooledObject> prefab;
        std::vector<engine::Ref<PooledObject>> freeObjects;  // oldest first
        std::vector<engine::Ref<PooledObject>> usedObjets;   // in no particular order
        int totalObjectsCount = 0;  // created since the last clearing; next name suffix
    };

    engine::Ref<engine::Transform> poolsContainer;
    std::vector<PreloadPrefab> preloadPrefabs;

    template <class R>
    static void Reflect(R& r) {
        r.Field("poolsContainer", &PoolsManager::poolsContainer);
        r.Field("preloadPrefabs", &PoolsManager::preloadPrefabs);
    }

    // Returns the T of a new or reused instance of `prefab` (a GameObject, its Transform or
    // one of its components), placed at the given local position and rotation under
    // `parent`, active only if startActive. Non-pooled templates are copied plainly.
    // Returns nullptr (with an error logged) for a null prefab.
    template <class T>
    static T* InstantiatePrefab(T* prefab, engine::Transform* parent = nullptr, glm::vec3 position = {},
                                glm::quat rotation = {1, 0, 0, 0}, bool startActive = false);

    // Gives back any scene object: pooled ones go back to their pool, others are destroyed.
    static void ReleaseObject(engine::GameObject* object);
    static void ReleasePooledObject(PooledObject* pooledObject);
    // Gives back every pooled object in use at or under `parent`, inactive ones included.
    static void ReleaseAllPooledChildren(engine::Transform* parent);
    // A routine that gives `object` back after `delay` seconds of game time; the caller
    // starts it on a component of its choice.
    static engine::Routine DelayReleaseObject(engine::Ref<engine::GameObject> object, float delay);

    // Editing tool: one preload entry per existing pool, with the count it reached.
    void SaveCurrentToPreloading();

    const std::map<int, Pool>& Pools() const { return pools; }
    const Pool* FindPool(int templateId) const;

    void OnApplicationQuit() override;
    void OnDestroy() override;

protected:
    void AwakeInstance() override;

private:
    static engine::GameObject* InstantiateObject(engine::GameObject* prefab, engine::Transform* parent,
                                                 const glm::vec3& position, const glm::quat& rotation,
                                                 bool startActive);
    Pool& GetOrCreatePool(PooledObject* prefab);
    PooledObject* CreateObject(Pool& pool, engine::Transform* parent, bool startActive);
    PooledObject* TakeOut(PooledObject* prefab, engine::Transform* parent, const glm::vec3& position,
                          const glm::quat& rotation, bool startActive);
    void Release(PooledObject* pooledObject);
    void ClearPools();

    std::map<int, Pool> pools;  // by template id
};

// The counterpart in `copy` of `original`, a component of `source` (same type and position).
engine::Component* CounterpartComponent(const engine::GameObject& source, const engine::Component& original,
                                        engine::GameObject& copy);

template <class T>
T* PoolsManager::InstantiatePrefab(T* prefab, engine::Transform* parent, glm::vec3 position,
                                   glm::quat rotation, bool startActive) {
    if (!prefab) {
        ENGINE_FAIL("PoolsManager.InstantiatePrefab: no template given");
        return nullptr;
    }
    if constexpr (std::is_same_v<std::remove_const_t<T>, engine::GameObject>) {
        return InstantiateObject(const_cast<engine::GameObject*>(prefab), parent, position, rotation,
                                 startActive);
    } else if constexpr (std::is_same_v<std::remove_const_t<T>, engine::Transform>) {
        engine::GameObject* copy =
            InstantiateObject(prefab->gameObject(), parent, position, rotation, startActive);
        return copy ? copy->transform() : nullptr;
    } else {
        static_assert(std::is_base_of_v<engine::Component, T>,
                      "InstantiatePrefab needs a component, "
                      "a Transform or a GameObject");
        engine::GameObject* source = prefab->gameObject();
        engine::GameObject* copy = InstantiateObject(source, parent, position, rotation, startActive);
        return copy ? static_cast<T*>(CounterpartComponent(*source, *prefab, *copy)) : nullptr;
    }
}

}  // namespace Tessel::Pooling
