// Pool take-out and release against creating and destroying the same template: a coin-sized
// tree (root with a marker and a listener, one child).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "toolkit/foundation/PooledObjectListener.h"
#include "toolkit/foundation/PoolsManager.h"

namespace {

using Tessel::Pooling::PooledObject;
using Tessel::Pooling::PoolsManager;

// Implements the pool's listener interface next to Component. OnReset changes a reflected field,
// so a reset does a little real work rather than calling an empty body.
class BenchCoinListener final : public engine::Component, public Tessel::Pooling::PooledObjectListener {
public:
    int value = 0;
    void OnReset() override { ++value; }
    void OnRelease() override {}
    template <class R>
    static void Reflect(R& r) {
        r.Field("value", &BenchCoinListener::value);
    }
};

// The members are raw pointers into objects that the engine creates. None of them is owned here,
// and they are usable only as long as this scene's engine lives.
struct PoolScene {
    engine::Engine engine;
    PooledObject* coin = nullptr;
    engine::Transform* parent = nullptr;

    explicit PoolScene(int preload) {
        engine::GameObject* t = engine.CreateGameObject("Coin", engine.PrototypeRoot());
        coin = t->AddComponent<PooledObject>();
        t->AddComponent<BenchCoinListener>();
        engine.CreateGameObject("Sprite", t->transform());
        engine::GameObject* m = engine.CreateGameObject("Pools");
        // The manager's object stays inactive until its container and preload list are filled in,
        // so activating it at the end presents a complete setup. Activating it earlier would
        // expose an empty list and no container.
        m->SetActive(false);
        auto* manager = m->AddComponent<PoolsManager>();
        manager->poolsContainer = engine.CreateGameObject("Container", m->transform())->transform();
        manager->preloadPrefabs = {{coin, preload}};
        m->SetActive(true);
        parent = engine.CreateGameObject("Level")->transform();
    }
};

// Takes out `batch` coins (active, as the coins screen does) and gives them all back.
void BM_PoolTakeOutAndRelease(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    // Preloading the same number as the loop takes out means that 64 objects are asked for up
    // front when 64 are out at once.
    PoolScene scene(batch);
    std::vector<PooledObject*> out(batch);
    for (auto _ : state) {
        // The whole batch is taken out before anything is released, so one iteration needs `batch`
        // distinct objects. Releasing inside this loop would let a single object serve every
        // request.
        for (int i = 0; i < batch; ++i)
            out[i] = PoolsManager::InstantiatePrefab(scene.coin, scene.parent, {1, 0, 0}, {1, 0, 0, 0}, true);
        for (PooledObject* p : out) PoolsManager::ReleasePooledObject(p);
    }
    // One item is a take-out with its release: 1000 iterations at a batch of 64 count as 64000
    // items.
    state.SetItemsProcessed(state.iterations() * batch);
    // The pool is looked up by the instance id of the template's game object, not by that of the
    // PooledObject component.
    state.counters["objectsCreated"] = static_cast<double>(
        PoolsManager::Instance()->FindPool(scene.coin->gameObject()->InstanceId())->totalObjectsCount);
}
BENCHMARK(BM_PoolTakeOutAndRelease)->Arg(1)->Arg(64)->Arg(512);

// The same objects made and destroyed without a pool, for comparison.
void BM_InstantiateAndDestroyWithoutPool(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::GameObject* t = engine.CreateGameObject("Coin", engine.PrototypeRoot());
    // Unlike the pooled template, this one has no PooledObject; the listener and the child are the
    // same.
    t->AddComponent<BenchCoinListener>();
    engine.CreateGameObject("Sprite", t->transform());
    engine::Transform* parent = engine.CreateGameObject("Level")->transform();
    std::vector<engine::GameObject*> out(batch);
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            out[i] = engine.Instantiate(*t, parent);
            out[i]->SetActive(true);
        }
        // Destruction is inside the timed loop, so the result covers the full life of each object,
        // and the parent does not collect children from one iteration to the next.
        for (engine::GameObject* go : out) engine.DestroyImmediate(go);
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_InstantiateAndDestroyWithoutPool)->Arg(1)->Arg(64)->Arg(512);

}  // namespace
