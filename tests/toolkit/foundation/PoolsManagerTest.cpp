/*
 * Pins down the life of pooled objects. A template's first use or a preload entry opens a pool
 * keyed by the template's instance id; InstantiatePrefab moves an object from the free list to the
 * used list, and the release calls move it back under the container. The static calls go through
 * the scene's current manager, so most tests wake one first, and one test shows the fallback
 * without it. Objects are numbered as they are made, so names such as Coin_2 reveal whether one
 * was reused or newly created. Warnings are checked by counting captured log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "toolkit/foundation/PooledObjectListener.h"
#include "toolkit/foundation/PoolsManager.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using Tessel::Pooling::PooledObject;
using Tessel::Pooling::PooledObjectListener;
using Tessel::Pooling::PoolsManager;

// Counts the notifications it receives; sits on a pooled template or one of its children.
class CountingListener final : public engine::Component, public PooledObjectListener {
public:
    int resets = 0;
    int releases = 0;
    int pooled = 0;
    // -1 means the object was never told it was pooled. Otherwise this holds the number of resets
    // seen by then, so 0 proves that OnPooled came before the first use.
    int resetsWhenPooled = -1;
    void OnReset() override { ++resets; }
    void OnRelease() override { ++releases; }
    void OnPooled() override {
        ++pooled;
        resetsWhenPooled = resets;
    }
};

class PoolsManagerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Collects the log lines that the tests count by level and by a piece of their text.
    engine::LogCapture log;

    // A pooled template named `name` in the prototype tree (inactive, never updated).
    PooledObject* MakeTemplate(const std::string& name) {
        GameObject* go = engine.CreateGameObject(name, engine.PrototypeRoot());
        return go->AddComponent<PooledObject>();
    }

    // Preloading runs when the manager wakes, so both the container and the list have to be in
    // place before the object is activated.
    PoolsManager* MakeManager(std::vector<PoolsManager::PreloadPrefab> preload = {}) {
        GameObject* go = engine.CreateGameObject("Pools");
        go->SetActive(false);
        GameObject* container = engine.CreateGameObject("Container", go->transform());
        auto* manager = go->AddComponent<PoolsManager>();
        manager->poolsContainer = container->transform();
        manager->preloadPrefabs = std::move(preload);
        go->SetActive(true);
        return manager;
    }

    // Names come in child order, so comparing the list also checks the order in which the objects
    // were created.
    static std::vector<std::string> ChildNames(engine::Transform* t) {
        std::vector<std::string> names;
        for (engine::Transform* c : t->children()) names.push_back(c->gameObject()->name);
        return names;
    }
};

TEST_F(PoolsManagerTest, PreloadingCreatesFreeInactiveObjectsNamedAfterTheTemplate) {
    PooledObject* coin = MakeTemplate("Coin");
    PoolsManager* manager = MakeManager({{coin, 3}});

    // Pools are found by the instance id of the template's game object, not by its name.
    const PoolsManager::Pool* pool = manager->FindPool(coin->gameObject()->InstanceId());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->totalObjectsCount, 3);
    EXPECT_TRUE(pool->usedObjets.empty());
    ASSERT_EQ(pool->freeObjects.size(), 3u);
    EXPECT_EQ(ChildNames(manager->poolsContainer.Get()),
              (std::vector<std::string>{"Coin_0", "Coin_1", "Coin_2"}));
    for (const auto& ref : pool->freeObjects) {
        EXPECT_FALSE(ref->gameObject()->activeSelf());
        EXPECT_FALSE(ref->Used());
        EXPECT_EQ(ref->PoolId(), pool->id);
    }
    EXPECT_EQ(PoolsManager::Instance(), manager);
}

// Both entries lead to the same template id, so the second adds to the first one's pool: 2 + 3 = 5
// objects. A pool per entry would split the free objects.
TEST_F(PoolsManagerTest, TwoPreloadEntriesForOneTemplateGrowOnePool) {
    PooledObject* coin = MakeTemplate("Coin");
    PoolsManager* manager = MakeManager({{coin, 2}, {coin, 3}});
    ASSERT_EQ(manager->Pools().size(), 1u);
    EXPECT_EQ(manager->Pools().begin()->second.freeObjects.size(), 5u);
    EXPECT_EQ(manager->Pools().begin()->second.totalObjectsCount, 5);
}

// Free objects are reused in the order they were given back, then new ones are made.
TEST_F(PoolsManagerTest, TakeOutReusesOldestFreeFirstThenGrows) {
    struct Case {
        const char* name;
        std::vector<int> releaseOrder;  // indices of Coin_0..Coin_2 given back after taking all three
        std::vector<std::string> takenNames;
    };
    const Case cases[] = {
        {"preload order", {}, {"Coin_0", "Coin_1", "Coin_2", "Coin_3"}},
        {"given back 2, 0, 1", {2, 0, 1}, {"Coin_2", "Coin_0", "Coin_1", "Coin_3"}},
        {"given back 1, 2, 0", {1, 2, 0}, {"Coin_1", "Coin_2", "Coin_0", "Coin_3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own manager, and this engine is destroyed at the end of the pass,
        // taking the manager and its pools with it before the next case starts.
        engine::Engine local;  // a scene of its own per case
        GameObject* tmpl = local.CreateGameObject("Coin", local.PrototypeRoot());
        PooledObject* coin = tmpl->AddComponent<PooledObject>();
        GameObject* managerObject = local.CreateGameObject("Pools");
        managerObject->SetActive(false);
        auto* manager = managerObject->AddComponent<PoolsManager>();
        manager->poolsContainer =
            local.CreateGameObject("Container", managerObject->transform())->transform();
        manager->preloadPrefabs = {{coin, 3}};
        managerObject->SetActive(true);
        GameObject* parent = local.CreateGameObject("Level");

        // An empty order means that nothing is taken and returned first, so the free list is still
        // in the order of preloading.
        if (!c.releaseOrder.empty()) {
            std::vector<PooledObject*> all;
            // Taking from a fresh pool follows preload order, so all[i] is Coin_i and the release
            // order can be given as plain indices.
            for (int i = 0; i < 3; ++i)
                all.push_back(PoolsManager::InstantiatePrefab(coin, parent->transform()));
            // The free list works as a queue. Releasing 2, 0, 1 leaves Coin_2, Coin_0, Coin_1, and
            // the next takes follow exactly that order.
            for (int i : c.releaseOrder) PoolsManager::ReleasePooledObject(all[i]);
        }
        std::vector<std::string> names;
        // Four takes from a pool of three: the last finds no free object and makes a new one,
        // numbered from the pool's total so far, hence Coin_3.
        for (int i = 0; i < 4; ++i)
            names.push_back(PoolsManager::InstantiatePrefab(coin, parent->transform())->gameObject()->name);
        EXPECT_EQ(names, c.takenNames);
        const PoolsManager::Pool* pool = manager->FindPool(tmpl->InstanceId());
        EXPECT_EQ(pool->totalObjectsCount, 4);
        EXPECT_EQ(pool->usedObjets.size(), 4u);
        EXPECT_TRUE(pool->freeObjects.empty());
    }
}

TEST_F(PoolsManagerTest, TakeOutPlacesParentsAndActivatesAsAsked) {
    PooledObject* coin = MakeTemplate("Coin");
    MakeManager({{coin, 1}});
    GameObject* parent = engine.CreateGameObject("Level");
    // The angle is given in degrees; the same quaternion is compared later without tolerance, so
    // it has to be stored unchanged.
    const glm::quat turn(glm::radians(glm::vec3(0, 30, 0)));
    PooledObject* a = PoolsManager::InstantiatePrefab(coin, parent->transform(), {1, 2, 3}, turn, true);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(a->transform()->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(a->transform()->localRotation(), turn);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_TRUE(a->Used());
    // A new object (pool empty) made inactive stays so.
    PooledObject* b = PoolsManager::InstantiatePrefab(coin, parent->transform());
    EXPECT_EQ(b->gameObject()->name, "Coin_1");
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

// The template's own active flag is switched for the copy only.
TEST_F(PoolsManagerTest, TemplateActiveFlagIsUnchangedByInstantiation) {
    // All four combinations are tried, because the copy's state has to follow the request whatever
    // the template's own flag says.
    for (bool templateActive : {false, true}) {
        for (bool startActive : {false, true}) {
            SCOPED_TRACE(std::to_string(templateActive) + "/" + std::to_string(startActive));
            // A new template on every pass opens a new pool, so no object from an earlier
            // combination can be reused here.
            PooledObject* coin = MakeTemplate("Coin");
            coin->gameObject()->SetActive(templateActive);
            GameObject* plain = engine.CreateGameObject("Plain", engine.PrototypeRoot());
            plain->SetActive(templateActive);
            // The first pass makes the manager and the later ones share it, which keeps a single
            // manager in the scene.
            if (!PoolsManager::Instance()) MakeManager();
            // The quaternion lists w first, so {1, 0, 0, 0} means no rotation.
            PooledObject* pooled =
                PoolsManager::InstantiatePrefab(coin, nullptr, {}, {1, 0, 0, 0}, startActive);
            // This object has no PooledObject, so the call takes the ordinary copying route, which
            // has to leave the template's flag alone too.
            GameObject* copy = PoolsManager::InstantiatePrefab(plain, nullptr, {}, {1, 0, 0, 0}, startActive);
            EXPECT_EQ(pooled->gameObject()->activeSelf(), startActive);
            EXPECT_EQ(copy->activeSelf(), startActive);
            EXPECT_EQ(coin->gameObject()->activeSelf(), templateActive);
            EXPECT_EQ(plain->activeSelf(), templateActive);
        }
    }
}

TEST_F(PoolsManagerTest, ReturnsTheMatchingComponentOfTheInstance) {
    PooledObject* coin = MakeTemplate("Coin");
    coin->gameObject()->AddComponent<CountingListener>();
    // Two components of the same type make the test strict: a lookup by type alone would return
    // the first listener.
    auto* second = coin->gameObject()->AddComponent<CountingListener>();
    MakeManager();
    CountingListener* got = PoolsManager::InstantiatePrefab(second);
    ASSERT_NE(got, nullptr);
    EXPECT_NE(got, second);
    // Index 0 is the PooledObject and 1 the first listener, so 2 is the counterpart of the
    // component that was passed in.
    EXPECT_EQ(got, got->gameObject()->components()[2].get());
    // Asking through the transform reaches the same pool, as the number in Coin_1 shows.
    engine::Transform* t = PoolsManager::InstantiatePrefab(coin->transform());
    EXPECT_EQ(t->gameObject()->name, "Coin_1");
}

TEST_F(PoolsManagerTest, ReleasingTwiceWarnsOnceAndKeepsOneFreeEntry) {
    PooledObject* coin = MakeTemplate("Coin");
    PoolsManager* manager = MakeManager();
    PooledObject* a = PoolsManager::InstantiatePrefab(coin, nullptr, {}, {1, 0, 0, 0}, true);
    PoolsManager::ReleasePooledObject(a);
    // The second release goes through the general call, which has to recognise the pooled object
    // and not destroy it. If it were entered in the free list twice, two later takes would receive
    // the same object.
    PoolsManager::ReleaseObject(a->gameObject());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Releasing a non used object"), 1);
    const PoolsManager::Pool* pool = manager->FindPool(coin->gameObject()->InstanceId());
    EXPECT_EQ(pool->freeObjects.size(), 1u);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), manager->poolsContainer.Get());
    EXPECT_FALSE(a->IsDestroyed());
}

TEST_F(PoolsManagerTest, ReleasingAnObjectOfAPoolTheManagerDoesNotHoldWarnsAndChangesNothing) {
    MakeManager();
    GameObject* level = engine.CreateGameObject("Level");
    GameObject* go = engine.CreateGameObject("Stranger", level->transform());
    PooledObject* a = go->AddComponent<PooledObject>();
    // Marks the object as used by a pool, which sends the release past the "non used" check and on
    // to the failing pool lookup.
    a->AddToPool(-12345);  // an id no pool of this manager has
    PoolsManager::ReleasePooledObject(a);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Releasing used object but no pool found"), 1);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), level->transform());
    EXPECT_TRUE(a->Used());
    // Undoes the made-up membership, so the object no longer counts as in use when the engine is
    // torn down.
    a->RemoveFromPool();
}

// Lacking a manager is not fatal. The copy keeps the template's plain name and a pool id of -1,
// and releasing it destroys it, so callers can use the same two calls in either kind of scene.
TEST_F(PoolsManagerTest, WithoutAManagerPooledTemplatesAreCopiedPlainlyAndReleaseDestroys) {
    PooledObject* coin = MakeTemplate("Coin");
    PooledObject* a = PoolsManager::InstantiatePrefab(coin, nullptr, {}, {1, 0, 0, 0}, true);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene"),
              1);
    EXPECT_EQ(a->gameObject()->name, "Coin");
    EXPECT_EQ(a->PoolId(), -1);
    engine::Ref<GameObject> ref = a->gameObject();
    PoolsManager::ReleaseObject(a->gameObject());
    // Release asks for destruction, and the object is gone once a frame has run.
    engine.Tick();
    EXPECT_FALSE(ref);
    // The copy never belonged to a pool, so its destruction must not set off the warning meant for
    // pooled objects lost while in use.
    EXPECT_EQ(log.Count(LogLevel::Warning, "destroyed whereas not ready"), 0);
}

TEST_F(PoolsManagerTest, ReleaseObjectDestroysObjectsThatAreNotPooled) {
    MakeManager();
    engine::Ref<GameObject> plain = engine.CreateGameObject("Plain");
    PoolsManager::ReleaseObject(plain.Get());
    engine.Tick();
    EXPECT_FALSE(plain);
}

TEST_F(PoolsManagerTest, ReleaseAllPooledChildrenReleasesInactiveOnesAndDestroysUnpooledMarkers) {
    PooledObject* coin = MakeTemplate("Coin");
    PoolsManager* manager = MakeManager();
    GameObject* level = engine.CreateGameObject("Level");
    std::vector<PooledObject*> taken;
    for (int i = 0; i < 3; ++i)
        taken.push_back(PoolsManager::InstantiatePrefab(coin, level->transform(), {}, {1, 0, 0, 0}, true));
    // An inactive child is still in use. A search limited to active children would miss it and
    // leave it out of the pool.
    taken[1]->gameObject()->SetActive(false);
    // A marker placed by hand under a pooled object: it never came from a pool.
    GameObject* stray = engine.CreateGameObject("Stray", taken[2]->transform());
    stray->AddComponent<PooledObject>();
    engine::Ref<GameObject> strayRef = stray;

    PoolsManager::ReleaseAllPooledChildren(level->transform());
    engine.Tick();
    const PoolsManager::Pool* pool = manager->FindPool(coin->gameObject()->InstanceId());
    EXPECT_EQ(pool->freeObjects.size(), 3u);
    EXPECT_TRUE(pool->usedObjets.empty());
    EXPECT_EQ(level->transform()->childCount(), 0);
    EXPECT_FALSE(strayRef);
    // The text matches both release warnings, the one for unused objects and the one for a missing
    // pool, so neither may appear.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Releasing"), 0);
}

TEST_F(PoolsManagerTest, ListenersOfTheObjectAndItsDescendantsAreToldIncludingInactiveOnes) {
    PooledObject* coin = MakeTemplate("Coin");
    coin->gameObject()->AddComponent<CountingListener>();
    GameObject* child = engine.CreateGameObject("Sparkle", coin->transform());
    // An inactive child would be skipped by a lookup that covers active objects only, so its
    // listener checks that such children are included.
    child->SetActive(false);
    child->AddComponent<CountingListener>();
    PoolsManager* manager = MakeManager({{coin, 1}});
    // A preloaded object is told it was pooled, before any use.
    PooledObject* preloaded = manager->Pools().begin()->second.freeObjects.front().Get();
    // The pointers stay valid through the test, because the one preloaded object is reused and not
    // replaced.
    auto listeners = preloaded->gameObject()->GetComponentsInChildren<CountingListener>(true);
    ASSERT_EQ(listeners.size(), 2u);
    for (CountingListener* l : listeners) EXPECT_EQ(l->pooled, 1);

    PooledObject* a = PoolsManager::InstantiatePrefab(coin);  // taken out inactive
    EXPECT_EQ(a, preloaded);
    // Returning the only object makes the next take hand it out again, which brings its listeners
    // to two resets.
    PoolsManager::ReleasePooledObject(a);
    PoolsManager::InstantiatePrefab(coin);
    for (CountingListener* l : listeners) {
        EXPECT_EQ(l->resets, 2);
        EXPECT_EQ(l->releases, 2);  // the preload put it in its pool once
        EXPECT_EQ(l->pooled, 1);    // once, however often it is reused
        EXPECT_EQ(l->resetsWhenPooled, 0);
    }
    // An object the pool grows by in play is told too, before its first use.
    PooledObject* grown = PoolsManager::InstantiatePrefab(coin);
    for (CountingListener* l : grown->gameObject()->GetComponentsInChildren<CountingListener>(true)) {
        EXPECT_EQ(l->pooled, 1);
        EXPECT_EQ(l->resetsWhenPooled, 0);
        EXPECT_EQ(l->resets, 1);
    }
}

TEST_F(PoolsManagerTest, ClearingDestroysEveryPooledObjectQuietlyAndResetsCounts) {
    PooledObject* coin = MakeTemplate("Coin");
    PoolsManager* manager = MakeManager({{coin, 2}});
    // Takes one of the two preloaded objects and leaves the other free, so clearing is tested on
    // both lists.
    engine::Ref<PooledObject> used = PoolsManager::InstantiatePrefab(coin, nullptr, {}, {1, 0, 0, 0}, true);
    engine::Ref<PooledObject> free = manager->FindPool(coin->gameObject()->InstanceId())->freeObjects.front();
    // Quitting makes the manager clear its pools at once; the checks that follow run without
    // another frame.
    engine.SendApplicationQuit();
    EXPECT_FALSE(used);
    EXPECT_FALSE(free);
    const PoolsManager::Pool* pool = manager->FindPool(coin->gameObject()->InstanceId());
    ASSERT_NE(pool, nullptr);  // the pool itself stays
    EXPECT_EQ(pool->totalObjectsCount, 0);
    EXPECT_TRUE(pool->freeObjects.empty());
    EXPECT_TRUE(pool->usedObjets.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "destroyed whereas not ready"), 0);
    // The total went back to 0, so numbering starts over. The manager can still hand out objects
    // after being cleared.
    EXPECT_EQ(PoolsManager::InstantiatePrefab(coin)->gameObject()->name, "Coin_0");
}

TEST_F(PoolsManagerTest, DestroyingAPooledObjectInUseWarnsAndClearingSkipsIt) {
    PooledObject* coin = MakeTemplate("Coin");
    PoolsManager* manager = MakeManager();
    PooledObject* a = PoolsManager::InstantiatePrefab(coin, nullptr, {}, {1, 0, 0, 0}, true);
    // Destroying the object behind the manager's back leaves its entry in the pool. The used list
    // and the total still count it, so code that walks these lists has to expect references whose
    // object is gone.
    engine.DestroyImmediate(a->gameObject());
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Pooled object Coin_0destroyed whereas not ready. You should not destroy "
                        "a pooled , but use the PoolsManager"),
              1);
    const PoolsManager::Pool* pool = manager->FindPool(coin->gameObject()->InstanceId());
    EXPECT_EQ(pool->usedObjets.size(), 1u);
    EXPECT_EQ(pool->totalObjectsCount, 1);
    // The count checked next is still 1, so clearing added no second warning for an object that
    // was already dead.
    engine.DestroyImmediate(manager->gameObject());  // clears: must skip the dead entry
    EXPECT_EQ(log.Count(LogLevel::Warning, "destroyed whereas not ready"), 1);
}

TEST_F(PoolsManagerTest, DelayReleaseGivesTheObjectBackAfterTheDelayInGameTime) {
    PooledObject* coin = MakeTemplate("Coin");
    PoolsManager* manager = MakeManager();
    PooledObject* a = PoolsManager::InstantiatePrefab(coin, nullptr, {}, {1, 0, 0, 0}, true);
    // The delay is a routine that needs a component to run it. The manager hosts it here, so
    // deactivating the released object does not matter to it.
    manager->StartRoutine(PoolsManager::DelayReleaseObject(a->gameObject(), 0.5f));
    engine.SetTimeScale(0.5f);
    // The 0.5 s delay lies between the two checks: the object is still used after 0.4 s and back
    // in its pool after 0.6 s.
    engine.RunFor(0.4);
    EXPECT_TRUE(a->Used());
    engine.RunFor(0.2);
    EXPECT_FALSE(a->Used());
}

TEST_F(PoolsManagerTest, SaveCurrentToPreloadingListsEachPoolWithItsCount) {
    PooledObject* coin = MakeTemplate("Coin");
    PooledObject* gem = MakeTemplate("Gem");
    PoolsManager* manager = MakeManager({{coin, 2}});
    // Gem was never preloaded. Its pool opens on the first take and grows to 4, since none of them
    // are given back.
    for (int i = 0; i < 4; ++i) PoolsManager::InstantiatePrefab(gem);
    // The old list is replaced, not extended, so Coin appears once, with its pool's total of 2
    // even though none of its objects is in use.
    manager->SaveCurrentToPreloading();
    ASSERT_EQ(manager->preloadPrefabs.size(), 2u);
    int coins = 0, gems = 0;
    // Entries are matched by template because the order of the pools is not part of the check. The
    // conditional picks which of the two variables receives the count.
    for (const auto& p : manager->preloadPrefabs) (p.prefab.Get() == coin ? coins : gems) = p.preloadCount;
    EXPECT_EQ(coins, 2);
    EXPECT_EQ(gems, 4);
}

}  // namespace
