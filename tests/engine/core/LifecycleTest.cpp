/*
 * Checks when the engine calls component and subsystem hooks and in what order, along with
 * deferred destruction, references, time scaling and transform parenting. Recorder components
 * write each hook to a shared log through g_log, and the tests compare it with the expected
 * sequence. The ordering helpers carry their own log pointer, which must be set before the first
 * tick. Adding a component can already fire hooks, so several tests clear the log just before the
 * step they examine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "support/Deadline.h"

namespace {

// Set by the fixture for the length of a test; Recorder drops its entries while this is null.
std::vector<std::string>* g_log = nullptr;

// Records every hook it receives as "name.Hook".
class Recorder : public engine::Component {
public:
    std::string tag;
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* hook) {
        if (g_log) g_log->push_back((tag.empty() ? name() : tag) + "." + hook);
    }
};

// The three ordering components log from Update. The lowest kExecutionOrder runs first, and Plain,
// which declares none, falls between -100 and 100.
class Early final : public engine::Component {
public:
    static constexpr int kExecutionOrder = -100;
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("Early"); }
};
class Late final : public engine::Component {
public:
    static constexpr int kExecutionOrder = 100;
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("Late"); }
};
class Plain final : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Update() override { log->push_back(tag); }
};

// On waking, switches `target` on or off: a walk of the tree started inside another.
class Switcher final : public engine::Component {
public:
    engine::GameObject* target = nullptr;
    bool on = true;
    // AddComponent on an active object wakes the component before a target can be assigned, hence
    // the null check.
    void Awake() override {
        if (target) target->SetActive(on);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // The engine member outlives TearDown, so hooks fired while it is destroyed find no log and
    // are dropped.
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
    engine::Engine engine;
};

TEST_F(LifecycleTest, HooksRunInFrameLoopOrder) {
    engine.Time().fixedDeltaTime = 1.0f / 60.0f;
    auto* go = engine.CreateGameObject("A");
    go->AddComponent<Recorder>();
    // Both hooks run inside AddComponent; Start waits for the next tick.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    log.clear();
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    auto* go = engine.CreateGameObject("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    engine.Tick();
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(log.back(), "A.OnDisable");
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndTheirFlagsStay) {
    auto* parent = engine.CreateGameObject("P");
    auto* child = engine.CreateGameObject("C", parent->transform());
    child->AddComponent<Recorder>();
    parent->SetActive(false);
    // The child's own flag is untouched and only its effective state follows the parent, which is
    // why reactivating the parent brings it back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(log.back(), "C.OnDisable");
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(log.back(), "C.OnEnable");
}

// A component woken by one activation that activates or deactivates other trees: each
// nested walk finishes, and the outer one still wakes the rest of its own tree after it.
TEST_F(LifecycleTest, AwakeThatSwitchesOtherTreesLeavesTheOuterActivationWhole) {
    auto* other = engine.CreateGameObject("O");
    other->SetActive(false);  // OC is first woken by the nested walk
    engine.CreateGameObject("OC", other->transform())->AddComponent<Recorder>();
    auto* gone = engine.CreateGameObject("G");
    gone->AddComponent<Recorder>();
    auto* root = engine.CreateGameObject("R");
    // With the root inactive, the components added below it stay asleep until their targets are
    // set.
    root->SetActive(false);
    auto* first = engine.CreateGameObject("R1", root->transform());
    auto* on = first->AddComponent<Switcher>();
    on->target = other;
    auto* off = first->AddComponent<Switcher>();
    off->target = gone;
    off->on = false;
    engine.CreateGameObject("R2", root->transform())->AddComponent<Recorder>();
    engine.CreateGameObject("R3", first->transform())->AddComponent<Recorder>();
    log.clear();
    root->SetActive(true);
    // R1's first Switcher wakes OC and its second disables G, both inside Awake; the outer walk
    // then goes depth first, to R3 under R1 and on to R2.
    EXPECT_EQ(log, (std::vector<std::string>{"OC.Awake", "OC.OnEnable", "G.OnDisable", "R3.Awake",
                                             "R3.OnEnable", "R2.Awake", "R2.OnEnable"}));
    EXPECT_TRUE(other->transform()->children()[0]->gameObject()->activeInHierarchy());
    EXPECT_FALSE(gone->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndNoStartUntilEnabled) {
    auto* go = engine.CreateGameObject("A");
    auto* r = go->AddComponent<Recorder>();
    // This comes after Awake and OnEnable but before the first tick, so Start is still owed when
    // the component is enabled again.
    r->SetEnabled(false);
    log.clear();
    engine.Tick();
    EXPECT_TRUE(log.empty());
    r->SetEnabled(true);
    engine.Tick();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "A.OnEnable");
    EXPECT_EQ(log[1], "A.Start");
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder) {
    auto* go = engine.CreateGameObject("A");
    auto* p1 = go->AddComponent<Plain>();
    p1->log = &log;
    p1->tag = "first";
    auto* late = go->AddComponent<Late>();
    late->log = &log;
    auto* early = go->AddComponent<Early>();
    early->log = &log;
    auto* p2 = go->AddComponent<Plain>();
    p2->log = &log;
    p2->tag = "second";
    engine.Tick();
    // Late was added before Early, yet runs last; the two Plain components share an order and keep
    // the sequence they were added in.
    EXPECT_EQ(log, (std::vector<std::string>{"Early", "first", "second", "Late"}));
}

TEST_F(LifecycleTest, NoFixedStepsWhileTimeScaleIsZero) {
    auto* go = engine.CreateGameObject("A");
    go->AddComponent<Recorder>();
    engine.SetTimeScale(0);
    log.clear();
    engine.RunFrames(10);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.FixedUpdate"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Update"), 10);
    EXPECT_DOUBLE_EQ(engine.Time().time, 0.0);
    EXPECT_GT(engine.Time().unscaledTime, 0.15);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    auto* go = engine.CreateGameObject("A");
    go->AddComponent<Recorder>();
    engine.SetTimeScale(0.5f);
    log.clear();
    for (int i = 0; i < 50; ++i) engine.Tick(0.02f);  // 1 s unscaled, 0.5 s game time
    // 50 frames of 0.02 s at half speed give 0.5 s of game time, and 25 steps in that time is one
    // per 0.02 s.
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.FixedUpdate"), 25);
    EXPECT_NEAR(engine.Time().time, 0.5, 1e-6);
}

// A hostile time scale (from tuning data) once made a frame run fixed steps for ever: the
// accumulator was too large for a step to change it.
TEST_F(LifecycleTest, AFrameRunsBoundedFixedStepsWhateverTheTimeScale) {
    struct Case {
        float scale;
        float appliedScale;
        int stepsPerFrame;
    };
    const int maxSteps = engine::Time{}.maxFixedStepsPerFrame;
    const Case cases[] = {
        {1e30f, engine::Time::kMaxTimeScale, maxSteps},
        {std::numeric_limits<float>::infinity(), engine::Time::kMaxTimeScale, maxSteps},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0},
        {-3, 0, 0},
        {1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // Each case gets its own engine, so no accumulated time or dropped steps carry over; its
        // Recorder still writes to the fixture's log.
        engine::Engine fresh;
        fresh.CreateGameObject("A")->AddComponent<Recorder>();
        fresh.SetTimeScale(c.scale);
        EXPECT_EQ(fresh.Time().timeScale, c.appliedScale);
        fresh.Tick(0.02f);  // Start
        log.clear();
        // A frame that does not end would hang the run, so the loop is put under a time limit.
        testsupport::Deadline deadline(std::chrono::seconds(10),
                                       "ticking at time scale " + std::to_string(c.scale));
        for (int i = 0; i < 3; ++i) fresh.Tick(0.02f);
        // Writing the field directly skips the clamping in SetTimeScale, so the tick itself must
        // bound the steps too.
        fresh.Time().timeScale = c.scale;  // set past SetTimeScale
        fresh.Tick(0.02f);
        // Three frames at the applied scale and one at the raw value: scale 1 gives 4 steps in
        // all, NaN and -3 give none.
        EXPECT_EQ(std::count(log.begin(), log.end(), "A.FixedUpdate"), 4 * c.stepsPerFrame);
        // Steps beyond the limit are dropped and counted instead of being run in the same frame.
        if (c.stepsPerFrame == maxSteps) {
            EXPECT_GT(fresh.Time().droppedFixedSteps, 0);
        }
    }
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndReachesChildren) {
    auto* parent = engine.CreateGameObject("P");
    auto* child = engine.CreateGameObject("C", parent->transform());
    child->AddComponent<Recorder>();
    engine::Ref<engine::GameObject> ref(child);
    engine.Destroy(parent);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    log.clear();
    engine.Tick();
    EXPECT_FALSE(ref);
    EXPECT_NE(std::find(log.begin(), log.end(), "C.OnDisable"), log.end());
    EXPECT_EQ(log.back(), "C.OnDestroy");
    EXPECT_TRUE(engine.Roots().empty());
}

// Settle does at once what the next frame would have done first, and the frame after it
// then runs as any other: no second Start, nothing left to destroy.
TEST_F(LifecycleTest, SettleStartsWhatWaitsAndDestroysWhatIsReleased) {
    engine.Time().fixedDeltaTime = 1.0f / 60.0f;
    auto* old = engine.CreateGameObject("Old");
    old->AddComponent<Recorder>();
    // This tick runs Old's Start, so that only New still has one waiting.
    engine.Tick(1.0f / 60.0f);
    engine::Ref<engine::GameObject> oldRef(old);
    engine.Destroy(old);
    engine.CreateGameObject("New")->AddComponent<Recorder>();
    log.clear();
    engine.Settle();
    EXPECT_EQ(log, (std::vector<std::string>{"New.Start", "Old.OnDisable", "Old.OnDestroy"}));
    EXPECT_FALSE(oldRef);
    log.clear();
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"New.FixedUpdate", "New.Update", "New.LateUpdate"}));
}

TEST_F(LifecycleTest, RefsReadAbsentAfterDestroyAndSurviveTheirTarget) {
    engine::Ref<Recorder> ref;
    EXPECT_FALSE(ref);
    EXPECT_FALSE(ref.IsSet());
    {
        auto* go = engine.CreateGameObject("A");
        ref = go->AddComponent<Recorder>();
        EXPECT_EQ(ref->name(), "A");
        engine.DestroyImmediate(go);
    }
    EXPECT_FALSE(ref);
    // IsSet tells a reference whose target has died from one that was not assigned; both test as
    // false.
    EXPECT_TRUE(ref.IsSet());
    EXPECT_EQ(ref.Get(), nullptr);
    engine::Ref<Recorder> copy = ref;
    EXPECT_FALSE(copy);
}

TEST_F(LifecycleTest, ComponentDestroyedDuringUpdateStopsBeingCalled) {
    struct Killer final : engine::Component {
        engine::Component* victim = nullptr;
        void Update() override {
            // The killer was added first and so updates first: the victim is destroyed within the
            // very pass that would have reached it, and logs nothing.
            if (victim) GetEngine().DestroyImmediate(victim);
            // Cleared so that later frames do not use a pointer to a destroyed component.
            victim = nullptr;
        }
    };
    auto* go = engine.CreateGameObject("A");
    auto* killer = go->AddComponent<Killer>();
    auto* victim = go->AddComponent<Plain>();
    victim->log = &log;
    victim->tag = "victim";
    killer->victim = victim;
    engine.RunFrames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(go->components().size(), 1u);
}

TEST_F(LifecycleTest, TransformWorldPlacementFollowsParents) {
    auto* parent = engine.CreateGameObject("P");
    auto* child = engine.CreateGameObject("C", parent->transform());
    parent->transform()->SetLocalPosition({10, 0, 0});
    // A turn of 90 degrees about y takes the child's local +z to world +x, so the child ends up at
    // x = 10 + 1 = 11.
    parent->transform()->SetEulerAngles({0, 90, 0});
    child->transform()->SetLocalPosition({0, 0, 1});
    glm::vec3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 11, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // The second argument asks for the world pose to be kept, so the local one has to change with
    // the parent.
    child->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform()->position().x, 11, 1e-5);
    child->transform()->SetPosition({1, 2, 3});
    child->transform()->SetParent(parent->transform(), true);
    glm::vec3 q = child->transform()->position();
    EXPECT_NEAR(q.x, 1, 1e-5);
    EXPECT_NEAR(q.y, 2, 1e-5);
    EXPECT_NEAR(q.z, 3, 1e-5);
}

}  // namespace

// Subsystems that record their hooks; Late3 creates First while it renders.
template <int kOrder>
class OrderedSubsystem : public engine::Subsystem {
public:
    using Subsystem::Subsystem;
    int Order() const override { return kOrder; }
    void OnFrameBegin() override { Add("Begin"); }
    void OnRender() override { Add("Render"); }
    void OnFrameEnd() override { Add("End"); }
    std::vector<std::string>* log = nullptr;

protected:
    void Add(const char* hook) { log->push_back(std::to_string(kOrder) + "." + hook); }
};
using First = OrderedSubsystem<-7>;
using Middle = OrderedSubsystem<0>;
class Late3 final : public OrderedSubsystem<3> {
public:
    using OrderedSubsystem::OrderedSubsystem;
    void OnRender() override {
        OrderedSubsystem::OnRender();
        // Get creates First on the spot. Its log must be set here, since its OnFrameEnd runs later
        // in this same frame and writes through the pointer.
        engine_.Get<First>().log = log;
    }
};

TEST_F(LifecycleTest, SubsystemsRunByOrderAndOneCreatedInAHookJoinsAfterIt) {
    // The two are created in the reverse of their running order, so the expected log depends on
    // Order and not on creation.
    engine.Get<Late3>().log = &log;
    engine.Get<Middle>().log = &log;
    engine.Tick();
    // First is created during the render phase, so it has no Begin or Render entry in this frame,
    // though its order would put it ahead; by the end phase it takes its place in front.
    EXPECT_EQ(log, (std::vector<std::string>{"0.Begin", "3.Begin", "0.Render", "3.Render", "-7.End", "0.End",
                                             "3.End"}));
}
