/*
 * Checks listener lists, bound delegates and events: the order of calls, removal, adding during a
 * call, and what happens once a bound object is destroyed. Target supplies the bound methods,
 * while lambdas serve as listeners tied to no object. Binding to an object and method gives a
 * listener an identity, which removal and comparison rely on.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace {

class Target final : public engine::Component {
public:
    int calls = 0;
    bool answer = true;
    void Hit() { ++calls; }
    void Other() {}
    bool Ask() const { return answer; }
};

TEST(Event, ListenersRunInOrderAddedAndRemoveByBoundOperation) {
    engine::Engine engine;
    auto* t = engine.CreateGameObject("T")->AddComponent<Target>();
    std::vector<int> order;
    engine::CallbackList<> list;
    list.Add([&] { order.push_back(1); });
    list.Add(t, &Target::Hit);
    list.Add([&] { order.push_back(3); });
    list.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_EQ(t->calls, 1);
    list.Remove(t, &Target::Other);  // another operation: nothing removed
    list.Remove(t, &Target::Hit);
    list.Invoke();
    EXPECT_EQ(t->calls, 1);
    EXPECT_EQ(list.Count(), 2u);
}

TEST(Event, ListenerAddedDuringInvokeRunsFromTheNextCall) {
    engine::CallbackList<int> list;
    int seen = 0;
    list.Add([&](int v) {
        seen += v;
        // The list grows while it is being walked. The second Invoke adds 1 from the outer
        // listener and 100 from the one added first; the one added during that call waits its
        // turn.
        list.Add([&](int w) { seen += 100 * w; });
    });
    list.Invoke(1);
    EXPECT_EQ(seen, 1);
    list.Invoke(1);
    EXPECT_EQ(seen, 1 + 1 + 100);
}

TEST(Event, BoundPredicatesCompareByObjectAndOperationAndDieWithTheirObject) {
    engine::Engine engine;
    auto* a = engine.CreateGameObject("A")->AddComponent<Target>();
    auto* b = engine.CreateGameObject("B")->AddComponent<Target>();
    using Predicate = engine::Delegate<bool()>;
    Predicate pa = Predicate::Bind(a, &Target::Ask);
    EXPECT_TRUE(pa == Predicate::Bind(a, &Target::Ask));
    EXPECT_FALSE(pa == Predicate::Bind(b, &Target::Ask));
    Predicate lambda([] { return true; });
    // A lambda has no object and method to compare by, so it does not even equal itself.
    EXPECT_FALSE(lambda == lambda);
    EXPECT_TRUE(pa());
    engine.DestroyImmediate(a->gameObject());
    // The delegate turns empty when its object goes, so callers can test it before calling.
    EXPECT_FALSE(static_cast<bool>(pa));
}

TEST(Event, DestroyedListenerIsSkipped) {
    engine::Engine engine;
    auto* t = engine.CreateGameObject("T")->AddComponent<Target>();
    engine::Event<> e;
    int after = 0;
    e.Add(t, &Target::Hit);
    e.Add([&] { ++after; });
    engine.DestroyImmediate(t->gameObject());
    e.Invoke();  // must not touch the destroyed target (the sanitizer build checks)
    EXPECT_EQ(after, 1);
}

}  // namespace
