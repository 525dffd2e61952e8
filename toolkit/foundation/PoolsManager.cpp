/*
 * Reuses copies of templates instead of creating and destroying one each time. InstantiateObject
 * takes a pooled template through TakeOut, which prefers a free object and falls back on
 * CreateObject; ReleaseObject and ReleasePooledObject hand it back through Release. A pool is
 * keyed by its template's instance id and holds its objects in two lists, used and free, while the
 * PooledObject on each copy carries the pool id that leads back. Objects outside a pool are copied
 * and destroyed plainly. AwakeInstance empties the pools before preloading, so it has to run
 * before the first object is taken out.
 */
#include "toolkit/foundation/PoolsManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace Tessel::Pooling {

// Matches by position first, which tells apart several components of one type as long as the copy
// keeps the template's component order. Failing that, the first component of the same type is
// taken, and nullptr means there is none.
engine::Component* CounterpartComponent(const engine::GameObject& source, const engine::Component& original,
                                        engine::GameObject& copy) {
    const auto& from = source.components();
    const auto& to = copy.components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i].get() == &original) return to[i].get();
    for (const auto& c : to)
        if (&c->GetType() == &original.GetType()) return c.get();
    return nullptr;
}

namespace {
// A copy of `prefab` under `parent`, created already active or inactive as asked: the
// template's own flag is switched for the copy and put back at once, so that an inactive
// copy runs no Awake before its caller places it.
engine::GameObject* CopyInState(engine::GameObject& prefab, engine::Transform* parent, bool startActive) {
    const bool wasActive = prefab.activeSelf();
    if (wasActive != startActive) prefab.SetActive(startActive);
    engine::GameObject* copy = prefab.GetEngine().Instantiate(prefab, parent);
    if (wasActive != startActive) prefab.SetActive(wasActive);
    return copy;
}
// Room for `count`, grown by doubling so that a pool growing one object at a time reallocates
// its lists only now and then.
void ReserveFor(std::vector<engine::Ref<PooledObject>>& list, size_t count) {
    // The doubling comes from the max: at capacity 4 a count of 5 reserves 8. From an empty list
    // doubling gives 0, so count itself decides.
    if (list.capacity() < count) list.reserve(std::max(count, 2 * list.capacity()));
}
// Editing tools destroy at once: they run no frame whose end would do it.
void DestroyPlain(engine::GameObject* object) {
    engine::Engine& engine = object->GetEngine();
    if (engine.isPlaying)
        engine.Destroy(object);
    else
        engine.DestroyImmediate(object);
}
}  // namespace

engine::GameObject* PoolsManager::InstantiateObject(engine::GameObject* prefab, engine::Transform* parent,
                                                    const glm::vec3& position, const glm::quat& rotation,
                                                    bool startActive) {
    engine::Engine& engine = prefab->GetEngine();
    // Pooling needs a PooledObject on the template's own object and a running game; editing tools
    // get a plain copy. prefab must not be null.
    if (auto* pooled = prefab->GetComponent<PooledObject>(); pooled && engine.isPlaying) {
        if (PoolsManager* manager = Instance())
            return manager->TakeOut(pooled, parent, position, rotation, startActive)->gameObject();
        engine::Log::Warning(
            "Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene");
    }
    engine::GameObject* copy = engine.Instantiate(*prefab, parent);
    copy->transform()->SetLocalPositionAndRotation(position, rotation);
    copy->SetActive(startActive);
    return copy;
}

void PoolsManager::AwakeInstance() {
    pools.clear();
    for (const PreloadPrefab& entry : preloadPrefabs) {
        PooledObject* prefab = entry.prefab.Get();
        if (!prefab) {
            engine::Log::Warning("PoolsManager: preload entry without a template on " + gameObject()->name);
            continue;
        }
        Pool& pool = GetOrCreatePool(prefab);
        // CreateObject lists the new object as used, so Release can move it to the free list along
        // the normal path; its listeners get OnPooled, then OnRelease. A count of 0 leaves an
        // empty pool, and a template entered twice adds to the same pool.
        for (int i = 0; i < entry.preloadCount; ++i) Release(CreateObject(pool, poolsContainer.Get(), false));
    }
}

// Callers keep the returned reference while a new copy wakes, and a spawner in that copy may add
// another pool, so the map must not move its elements when it grows.
PoolsManager::Pool& PoolsManager::GetOrCreatePool(PooledObject* prefab) {
    const int id = prefab->gameObject()->InstanceId();
    auto [it, created] = pools.try_emplace(id);
    if (created) {
        it->second.id = id;
        it->second.prefab = prefab;
    }
    return it->second;
}

const PoolsManager::Pool* PoolsManager::FindPool(int templateId) const {
    auto it = pools.find(templateId);
    return it == pools.end() ? nullptr : &it->second;
}

PooledObject* PoolsManager::CreateObject(Pool& pool, engine::Transform* parent, bool startActive) {
    engine::GameObject* prefab = pool.prefab->gameObject();
    engine::GameObject* copy = CopyInState(*prefab, parent, startActive);
    auto* pooled = static_cast<PooledObject*>(CounterpartComponent(*prefab, *pool.prefab.Get(), *copy));
    pooled->AddToPool(pool.id);
    // The count before the increment is the suffix: the first copy of "Coin" is "Coin_0".
    // Releasing never lowers the count, so suffixes do not repeat until ClearPools.
    copy->name = prefab->name + "_" + std::to_string(pool.totalObjectsCount);
    ++pool.totalObjectsCount;
    // Both lists can hold every object of the pool: taking out and giving back never grow them.
    ReserveFor(pool.usedObjets, size_t(pool.totalObjectsCount));
    ReserveFor(pool.freeObjects, size_t(pool.totalObjectsCount));
    pool.usedObjets.emplace_back(pooled);
    pooled->Created();
    return pooled;
}

PooledObject* PoolsManager::TakeOut(PooledObject* prefab, engine::Transform* parent,
                                    const glm::vec3& position, const glm::quat& rotation, bool startActive) {
    Pool& pool = GetOrCreatePool(prefab);
    PooledObject* pooled = nullptr;
    // A free object destroyed from outside reads as absent: skip it.
    while (!pool.freeObjects.empty() && !pooled) {
        // Oldest first: the object that has been free longest is reused next.
        pooled = pool.freeObjects.front().Get();
        pool.freeObjects.erase(pool.freeObjects.begin());
    }
    if (pooled) {
        // Only the reuse branch does this, since CreateObject has already listed a new object as
        // used.
        pool.usedObjets.emplace_back(pooled);
        if (pooled->transform()->parent() != parent) pooled->transform()->SetParent(parent, false);
    } else {
        pooled = CreateObject(pool, parent, startActive);
    }
    // The pose is local to parent. A reused object receives it while still inactive, and Use comes
    // last so that OnReset listeners find the object placed and in the requested state.
    pooled->transform()->SetLocalPositionAndRotation(position, rotation);
    pooled->gameObject()->SetActive(startActive);
    pooled->Use();
    return pooled;
}

// Null and already destroyed objects are ignored. Without a PooledObject, a manager or a pool id,
// the object is destroyed instead.
void PoolsManager::ReleaseObject(engine::GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    PooledObject* pooled = object->GetComponent<PooledObject>();
    if (pooled && Instance() && pooled->PoolId() != -1) return Instance()->Release(pooled);
    DestroyPlain(object);
}

void PoolsManager::ReleasePooledObject(PooledObject* pooledObject) {
    if (!pooledObject || pooledObject->IsDestroyed()) return;
    if (Instance() && pooledObject->PoolId() != -1) return Instance()->Release(pooledObject);
    DestroyPlain(pooledObject->gameObject());
}

void PoolsManager::Release(PooledObject* pooledObject) {
    // Keeps an object from entering the free list twice, which would hand it to two callers at
    // once.
    if (!pooledObject->Used()) {
        engine::Log::Warning("Releasing a non used object");
        return;
    }
    auto it = pools.find(pooledObject->PoolId());
    if (it == pools.end()) {
        engine::Log::Warning("Releasing used object but no pool found");
        return;
    }
    Pool& pool = it->second;
    auto used = std::find_if(pool.usedObjets.begin(), pool.usedObjets.end(),
                             [&](const engine::Ref<PooledObject>& ref) { return ref.Get() == pooledObject; });
    if (used != pool.usedObjets.end()) {
        // Swapping with the last entry avoids shifting the list but does not keep its order:
        // giving back A from [A, B, C] leaves [C, B].
        std::swap(*used, pool.usedObjets.back());
        pool.usedObjets.pop_back();
    }
    pool.freeObjects.emplace_back(pooledObject);
    pooledObject->gameObject()->SetActive(false);
    if (pooledObject->transform()->parent() != poolsContainer.Get())
        pooledObject->transform()->SetParent(poolsContainer.Get(), false);
    // Runs last so that OnRelease listeners find the object inactive and under the container.
    pooledObject->Release();
}

void PoolsManager::ReleaseAllPooledChildren(engine::Transform* parent) {
    if (!parent) return;
    std::vector<engine::Ref<PooledObject>> found;
    for (PooledObject* p : parent->gameObject()->GetComponentsInChildren<PooledObject>(true))
        found.emplace_back(p);
    // Releasing one object may release or destroy others (listeners): re-check each.
    for (auto& ref : found)
        if (PooledObject* p = ref.Get(); p && p->Used()) ReleasePooledObject(p);
}

// The reference is held by value across the wait; if the object is destroyed meanwhile it reads as
// null, which ReleaseObject ignores.
engine::Routine PoolsManager::DelayReleaseObject(engine::Ref<engine::GameObject> object, float delay) {
    co_await engine::WaitForSeconds(delay);
    ReleaseObject(object.Get());
    co_await engine::NextFrame();
}

void PoolsManager::SaveCurrentToPreloading() {
    preloadPrefabs.clear();
    // Records every copy created, used or free: a pool that grew to 12 objects will preload 12.
    for (const auto& [id, pool] : pools) preloadPrefabs.push_back({pool.prefab, pool.totalObjectsCount});
}

void PoolsManager::ClearPools() {
    engine::Engine& engine = GetEngine();
    auto destroy = [&](const engine::Ref<PooledObject>& ref) {
        PooledObject* p = ref.Get();
        if (!p || p->gameObject()->IsDestroyed()) return;
        // Must precede the destruction: with the id back at -1, PooledObject::OnDestroy logs no
        // misuse warning.
        p->RemoveFromPool();
        engine.DestroyImmediate(p->gameObject());
    };
    for (auto& [id, pool] : pools) {
        for (auto& ref : pool.freeObjects) destroy(ref);
        for (auto& ref : pool.usedObjets) destroy(ref);
        // The pool itself stays with its template, so it can fill again, numbering from 0.
        pool.totalObjectsCount = 0;
        pool.freeObjects.clear();
        pool.usedObjets.clear();
    }
}

void PoolsManager::OnApplicationQuit() { ClearPools(); }

// May follow OnApplicationQuit; the second ClearPools then finds empty lists.
void PoolsManager::OnDestroy() { ClearPools(); }

ENGINE_REGISTER_TYPE(PoolsManager);

}  // namespace Tessel::Pooling
