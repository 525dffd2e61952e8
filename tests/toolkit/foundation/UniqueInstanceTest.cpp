/*
 * Checks the one-instance-per-type registry and the helpers that look up components on an object,
 * its children or its parents. Registration happens when an object first becomes active: the first
 * instance takes the slot, a later one only causes a warning, and destroying the holder frees the
 * slot again. The lookup test builds a chain of three objects with a marker on each and changes it
 * step by step, so its later checks depend on the earlier changes.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "toolkit/foundation/ComponentsUtils.h"
#include "toolkit/foundation/UniqueInstance.h"

namespace Tessel::Testing {

// Counts its AwakeInstance calls, so a test can see that a duplicate is awakened too. The expected
// warning spells the namespace and class name with dots, so renaming either means changing that
// text.
class Settings final : public UniqueInstance<Settings> {
public:
    int awakened = 0;

protected:
    void AwakeInstance() override { ++awakened; }
};

// A second type with a slot of its own. The lookup test also uses it as a component that is absent
// until it is added to the leaf.
class Other final : public UniqueInstance<Other> {};

class Marker final : public engine::Component {};

}  // namespace Tessel::Testing

namespace {

using engine::LogLevel;
using Tessel::ComponentsUtils;
using Tessel::Testing::Marker;
using Tessel::Testing::Other;
using Tessel::Testing::Settings;

class UniqueInstanceTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::LogCapture log;
    Settings* Make(const char* name) { return engine.CreateGameObject(name)->AddComponent<Settings>(); }
};

TEST_F(UniqueInstanceTest, FirstInstanceIsRegisteredAndADuplicateWarnsButStillAwakes) {
    // Instance() is static, so when other tests ran earlier in the same process, null here means
    // that their instances gave up the slot when their engine was destroyed.
    EXPECT_EQ(Settings::Instance(), nullptr);
    Settings* first = Make("A");
    Settings* second = Make("B");
    EXPECT_EQ(Settings::Instance(), first);
    EXPECT_EQ(first->awakened, 1);
    EXPECT_EQ(second->awakened, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "There is more than one instance of type Tessel.Testing.Settings"),
              1);
    EXPECT_EQ(Other::Instance(), nullptr);  // one slot per type
}

TEST_F(UniqueInstanceTest, ADestroyedInstanceFreesTheSlotForTheNextOne) {
    Settings* first = Make("A");
    // Destruction is immediate, so the slot can be checked on the next line without a tick.
    engine.DestroyImmediate(first->gameObject());
    EXPECT_EQ(Settings::Instance(), nullptr);
    Settings* next = Make("B");
    EXPECT_EQ(Settings::Instance(), next);
    EXPECT_EQ(log.Count(LogLevel::Warning, "There is more than one instance"), 0);
}

TEST_F(UniqueInstanceTest, RegistrationWaitsUntilTheObjectIsFirstActive) {
    engine::GameObject* go = engine.CreateGameObject("Inactive");
    go->SetActive(false);
    auto* s = go->AddComponent<Settings>();
    EXPECT_EQ(Settings::Instance(), nullptr);
    go->SetActive(true);
    EXPECT_EQ(Settings::Instance(), s);
}

TEST(ComponentsUtilsTest, FindsOnTheObjectChildrenOrParentsAndKeepsALiveReference) {
    engine::Engine engine;
    engine::GameObject* root = engine.CreateGameObject("Root");
    engine::GameObject* mid = engine.CreateGameObject("Mid", root->transform());
    engine::GameObject* leaf = engine.CreateGameObject("Leaf", mid->transform());
    auto* self = mid->AddComponent<Marker>();
    auto* above = root->AddComponent<Marker>();
    auto* below = leaf->AddComponent<Marker>();
    // Any component can be the starting point of a search; this one starts at Mid, which lies
    // between the other two markers.
    auto* probe = mid->AddComponent<Settings>();

    EXPECT_EQ(ComponentsUtils::GetRequiredComponent<Marker>(probe), self);
    EXPECT_EQ(ComponentsUtils::GetRequiredComponent<Other>(probe), nullptr);

    engine::Ref<Marker> ref = below;  // already set and alive: kept, no search
    // Mid has a marker of its own, so a new search would have set the reference to self. Keeping
    // below shows that none was made.
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponent(probe, ref));
    EXPECT_EQ(ref.Get(), below);

    engine::Ref<Marker> inParent;
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(leaf->GetComponent<Marker>(), inParent));
    EXPECT_EQ(inParent.Get(), below);  // the search starts at the object itself
    engine.DestroyImmediate(below);
    // The leaf has no marker left, so the search climbs to Mid. The Other added here is also the
    // one that the child search finds further down.
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(leaf->AddComponent<Other>(), inParent));
    EXPECT_EQ(inParent.Get(), self);  // a destroyed reference is searched again

    engine::Ref<Marker> inChildren;
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInChildren(above, inChildren));
    EXPECT_EQ(inChildren.Get(), above);  // the search starts at the object itself
    engine::Ref<Other> deep;
    // The Other sits on the leaf, and switching off its parent is enough to hide it from the
    // search.
    mid->SetActive(false);  // the child search skips inactive objects
    EXPECT_FALSE(ComponentsUtils::GetRequiredComponentInChildren(above, deep));
    mid->SetActive(true);
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInChildren(above, deep));
    EXPECT_EQ(deep->gameObject(), leaf);

    engine::Ref<Other> none;
    // The leaf still has an Other, but the plain lookup stays on Root and does not go down to it.
    EXPECT_FALSE(ComponentsUtils::GetRequiredComponent(above, none));
    EXPECT_FALSE(none);
}

}  // namespace
