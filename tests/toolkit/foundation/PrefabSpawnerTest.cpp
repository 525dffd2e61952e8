/*
 * Drives prefab spawners with a real engine and a real pools manager, and checks which instances
 * hang under each spawner afterwards. The fixture puts the manager in place before a test body
 * runs, and its helpers make pooled templates and spawners that spawn once as soon as they are
 * first active. The tests then spawn again, release or spawn recursively, and read the result as
 * child names such as Gem_0, whose number tells a reused instance from a newly built one. The last
 * test feeds in templates that spawn themselves or each other and expects logged errors and a
 * bounded tree.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "toolkit/foundation/PoolsManager.h"
#include "toolkit/foundation/PrefabSpawner.h"

namespace {

using engine::GameObject;
using Tessel::Pooling::PooledObject;
using Tessel::Pooling::PoolsManager;
using Tessel::Pooling::PrefabSpawner;

class PrefabSpawnerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::LogCapture log;
    PoolsManager* manager = nullptr;

    void SetUp() override {
        GameObject* go = engine.CreateGameObject("Pools");
        // The object stays inactive until poolsContainer is set, so that the manager already has
        // its container when the activation below starts it.
        go->SetActive(false);
        manager = go->AddComponent<PoolsManager>();
        manager->poolsContainer = engine.CreateGameObject("Container", go->transform())->transform();
        go->SetActive(true);
    }
    GameObject* PooledTemplate(const char* name) {
        GameObject* t = engine.CreateGameObject(name, engine.PrototypeRoot());
        t->AddComponent<PooledObject>();
        // Position 5 and scale 2 differ from the neutral 0 and 1 on purpose: a spawn that kept the
        // template's own transform would show up in the first test.
        t->transform()->SetLocalPosition({5, 5, 5});
        t->transform()->SetLocalScale({2, 2, 2});
        return t;
    }
    // A spawner object, built inactive so that the prefab is set before its creation routine.
    PrefabSpawner* Spawner(GameObject* prefab, engine::Transform* parent = nullptr, bool active = true) {
        GameObject* go = engine.CreateGameObject("Spawner", parent);
        go->SetActive(false);
        auto* s = go->AddComponent<PrefabSpawner>();
        if (prefab) s->prefab = prefab->transform();
        // Activating here runs the creation routine, which spawns at once. With active false
        // nothing is spawned until the caller activates the object.
        go->SetActive(active);
        return s;
    }
    // Gives the names in child order, so one comparison checks the count, the order and the
    // identity of the instances.
    static std::vector<std::string> Children(GameObject* go) {
        std::vector<std::string> out;
        for (auto* c : go->transform()->children()) out.push_back(c->gameObject()->name);
        return out;
    }
};

TEST_F(PrefabSpawnerTest, SpawnsOneActiveInstanceAtTheOriginAtCreation) {
    PrefabSpawner* s = Spawner(PooledTemplate("Gem"));
    // An assertion rather than an expectation, because the next line takes child 0 and needs it to
    // exist.
    ASSERT_EQ(Children(s->gameObject()), std::vector<std::string>{"Gem_0"});
    engine::Transform* t = s->transform()->GetChild(0);
    EXPECT_TRUE(t->gameObject()->activeSelf());
    EXPECT_EQ(t->localPosition(), glm::vec3(0));
    EXPECT_EQ(t->localScale(), glm::vec3(1));
}

TEST_F(PrefabSpawnerTest, SpawningAgainGivesTheFirstInstanceBackBeforeTheSecond) {
    GameObject* gem = PooledTemplate("Gem");
    PrefabSpawner* s = Spawner(gem);
    s->Spawn();
    // The first instance went back to the pool first, so it is the one reused.
    EXPECT_EQ(Children(s->gameObject()), std::vector<std::string>{"Gem_0"});
    // Taking a new instance out before giving the old one back would have built Gem_1 and left a
    // total of 2.
    EXPECT_EQ(manager->FindPool(gem->InstanceId())->totalObjectsCount, 1);
}

TEST_F(PrefabSpawnerTest, WithoutPrefabItSpawnsNothingAndNeverCleans) {
    PrefabSpawner* s = Spawner(nullptr);
    // A plain child that the spawner did not make. Neither spawning nor releasing without a prefab
    // may remove it.
    GameObject* other = engine.CreateGameObject("Other", s->transform());
    s->Spawn();
    s->OnRelease();
    engine.Tick();
    EXPECT_EQ(Children(s->gameObject()), std::vector<std::string>{"Other"});
    (void)other;
}

TEST_F(PrefabSpawnerTest, InsideAPooledObjectItFollowsReleaseAndTakeOut) {
    GameObject* gem = PooledTemplate("Gem");
    GameObject* crate = PooledTemplate("Crate");
    GameObject* inside = engine.CreateGameObject("Slot", crate->transform());
    // The prefab is set on the template's own slot, so every crate copied from it carries a
    // spawner that is already wired.
    inside->AddComponent<PrefabSpawner>()->prefab = gem->transform();

    PooledObject* c =
        PoolsManager::InstantiatePrefab(crate->GetComponent<PooledObject>(), nullptr, {}, {1, 0, 0, 0}, true);
    GameObject* slot = c->transform()->Find("Slot")->gameObject();
    EXPECT_EQ(Children(slot), std::vector<std::string>{"Gem_0"});  // creation, then take-out: one instance
    PoolsManager::ReleasePooledObject(c);
    EXPECT_TRUE(Children(slot).empty());
    // Releasing the crate also reached the spawner inside it, which gave its gem back to the gem
    // pool instead of keeping it under the hidden crate.
    EXPECT_EQ(manager->FindPool(gem->InstanceId())->freeObjects.size(), 1u);
    // The pool hands the same crate out again, which is why the slot pointer taken earlier can
    // still be used in the check below.
    PoolsManager::InstantiatePrefab(crate->GetComponent<PooledObject>(), nullptr, {}, {1, 0, 0, 0}, true);
    EXPECT_EQ(Children(slot), std::vector<std::string>{"Gem_0"});
}

TEST_F(PrefabSpawnerTest, AnInstanceMovedElsewhereIsLeftAloneOnClean) {
    GameObject* gem = PooledTemplate("Gem");
    PrefabSpawner* s = Spawner(gem);
    engine::Transform* first = s->transform()->GetChild(0);
    GameObject* elsewhere = engine.CreateGameObject("Elsewhere");
    // Once it has another parent, Gem_0 is no longer taken back by its spawner. It is therefore
    // not free for reuse, and the next spawn has to build Gem_1.
    first->SetParent(elsewhere->transform());
    s->Spawn();
    EXPECT_EQ(Children(elsewhere), std::vector<std::string>{"Gem_0"});
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(Children(s->gameObject()), std::vector<std::string>{"Gem_1"});
}

TEST_F(PrefabSpawnerTest, RecursiveSpawnReachesSpawnersInsideNewInstances) {
    GameObject* leaf = PooledTemplate("Leaf");
    GameObject* branch = PooledTemplate("Branch");
    GameObject* slot = engine.CreateGameObject("Slot", branch->transform());
    slot->AddComponent<PrefabSpawner>()->prefab = leaf->transform();

    PrefabSpawner* root = Spawner(branch, nullptr, false);
    root->gameObject()->SetActive(true);
    PrefabSpawner::RecursiveSpawn(root->gameObject());
    engine::Transform* b = root->transform()->GetChild(0);
    ASSERT_NE(b->Find("Slot"), nullptr);
    // The slot may already have spawned when the branch was created. The recursive pass must
    // replace that leaf, so the count stays 1.
    EXPECT_EQ(Children(b->Find("Slot")->gameObject()).size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The leaf's number is left open because it depends on how often leaves were spawned before.
    EXPECT_EQ(b->Find("Slot")->GetChild(0)->gameObject()->name.rfind("Leaf_", 0), 0u);
}

// Bad templates end with an error instead of nesting without end.
TEST_F(PrefabSpawnerTest, SelfSpawningTemplatesStopWithAnError) {
    GameObject* loop = PooledTemplate("Loop");
    loop->AddComponent<PrefabSpawner>()->prefab = loop->transform();
    PrefabSpawner* root = Spawner(loop);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "contains the spawner itself"), 1);
    PrefabSpawner::RecursiveSpawn(root->gameObject());
    EXPECT_EQ(root->transform()->childCount(), 1);
    // The first copy is made, but the spawner inside that copy adds nothing below it.
    EXPECT_EQ(root->transform()->GetChild(0)->childCount(), 0);

    // Two templates that spawn each other: a chain, cut at a fixed depth.
    GameObject* ping = PooledTemplate("Ping");
    GameObject* pong = PooledTemplate("Pong");
    // Neither template holds a spawner for itself, so the check for self-containment does not
    // apply. The chain Ping, Pong, Ping ends only at the depth limit.
    ping->AddComponent<PrefabSpawner>()->prefab = pong->transform();
    pong->AddComponent<PrefabSpawner>()->prefab = ping->transform();
    log.Clear();
    Spawner(ping);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "spawns nest deeper than 32 levels"), 1);
}

}  // namespace
