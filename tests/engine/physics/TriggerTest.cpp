/*
 * Checks when a trigger volume calls OnTriggerEnter, which listeners hear it and which collider
 * they are given. Objects are assembled while inactive and switched on complete, then moved while
 * the engine steps, and the EnterLog components keep what arrived for the test to compare. The
 * tests cover repeated entry by three ways of moving, static colliders, bodies made of several
 * colliders, a moving trigger, and listeners that destroy objects during the call.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physics_test::MakeInactive;

namespace {

// Records every OnTriggerEnter it receives.
class EnterLog final : public Component {
public:
    std::vector<Collider*> entered;
    std::function<void(Collider&)> onEnter;
    // The entry is recorded before onEnter runs, because that callback may destroy the other
    // object or the one this log sits on.
    void OnTriggerEnter(Collider& other) override {
        entered.push_back(&other);
        if (onEnter) onEnter(other);
    }
};

class TriggerTest : public ::testing::Test {
protected:
    Engine engine;
    // Declared after engine because it is initialised from it.
    PhysicsWorld& physics = engine.Get<PhysicsWorld>();

    // A 2×2×2 trigger volume at the origin with two listeners.
    GameObject* MakeGate() {
        // The size, the trigger flag and both listeners are set before activation, so the gate
        // never takes part in a step half configured.
        GameObject* go = MakeInactive(engine, "Gate", {0, 0, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->size = glm::vec3(2);
        box->isTrigger = true;
        go->AddComponent<EnterLog>();
        go->AddComponent<EnterLog>();
        go->SetActive(true);
        return go;
    }
    // Gravity is off, so a runner moves only as the test tells it to. Its radius of 0.25 puts it
    // wholly outside the gate at x = -3 and x = 3.
    GameObject* MakeRunner(glm::vec3 position, bool kinematic) {
        GameObject* go = MakeInactive(engine, "Runner", position);
        go->AddComponent<SphereCollider>()->radius = 0.25f;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->isKinematic = kinematic;
        go->SetActive(true);
        return go;
    }
    // Picks a listener by its position in the component list. There is no range check, so `which`
    // must be 0 or 1 for a gate from MakeGate.
    static std::vector<Collider*>& Entered(GameObject* gate, int which = 0) {
        std::vector<EnterLog*> logs;
        gate->GetComponents(logs);
        return logs[which]->entered;
    }
};

enum class Mover { Velocity, MovePosition, Transform };

class TriggerEntries : public TriggerTest, public ::testing::WithParamInterface<Mover> {};

// Through the gate, out, and back in: one call per entry on every component of the gate.
TEST_P(TriggerEntries, FireOncePerEntry) {
    GameObject* gate = MakeGate();
    GameObject* runner = MakeRunner({-3, 0, 0}, GetParam() != Mover::Velocity);
    auto* rb = runner->GetComponent<Rigidbody>();
    Collider* body = runner->GetComponent<Collider>();
    // Moves the runner to x at 3 units a second, 0.06 per tick: from -3 to -0.5 takes 42 ticks.
    // The limit of 500 ticks ends the loop if the runner never arrives, and the expectations then
    // fail instead of the test hanging.
    auto runTo = [&](float x) {
        float start = runner->transform()->position().x;
        float speed = x > start ? 3.0f : -3.0f;
        // Multiplying the remaining distance by the signed speed makes it positive until x is
        // reached, in either direction.
        for (int i = 0; i < 500 && (x - runner->transform()->position().x) * speed > 1e-4f; ++i) {
            float next = runner->transform()->position().x + speed * 0.02f;
            // The last step is clamped to land on x. Only the two position movers use it; the
            // velocity mover may overshoot by part of a step.
            next = speed > 0 ? std::min(next, x) : std::max(next, x);
            switch (GetParam()) {
                case Mover::Velocity:
                    rb->SetVelocity({speed, 0, 0});
                    break;
                case Mover::MovePosition:
                    rb->MovePosition({next, 0, 0});
                    break;
                case Mover::Transform:
                    runner->transform()->SetPosition({next, 0, 0});
                    break;
            }
            engine.Tick(0.02f);
        }
        // Stops the velocity-driven runner, which would otherwise drift on out of the gate during
        // the frames that follow.
        rb->SetVelocity({0, 0, 0});
    };
    runTo(-0.5f);  // inside, and staying inside for a while
    engine.RunFrames(20);
    // An assertion, since the next line reads element 0.
    ASSERT_EQ(Entered(gate).size(), 1u);
    EXPECT_EQ(Entered(gate)[0], body);
    EXPECT_EQ(Entered(gate, 1).size(), 1u);
    runTo(3.0f);
    EXPECT_EQ(Entered(gate).size(), 1u);
    runTo(0.0f);
    EXPECT_EQ(Entered(gate).size(), 2u);
    EXPECT_EQ(Entered(gate, 1).size(), 2u);
}

std::string MoverName(const ::testing::TestParamInfo<Mover>& info) {
    // Indexed by the enum value, so the order must match Mover.
    const char* names[] = {"Velocity", "MovePosition", "Transform"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerEntries,
                         ::testing::Values(Mover::Velocity, Mover::MovePosition, Mover::Transform),
                         MoverName);

TEST_F(TriggerTest, StaticCollidersInsideATriggerDoNotEnterIt) {
    GameObject* gate = MakeGate();
    // Neither the post nor the gate has a Rigidbody, so their overlap must stay silent.
    engine.CreateGameObject("Post")->AddComponent<BoxCollider>();
    engine.RunFrames(10);
    EXPECT_TRUE(Entered(gate).empty());
}

TEST_F(TriggerTest, TheOtherColliderIsThePartOfTheBodyThatEntered) {
    GameObject* gate = MakeGate();
    GameObject* cart = MakeInactive(engine, "Cart", {0, 5, 0});
    cart->AddComponent<Rigidbody>()->useGravity = false;
    GameObject* high = MakeInactive(engine, "High", {0, 5, 0}, cart->transform());
    high->AddComponent<SphereCollider>();
    GameObject* low = MakeInactive(engine, "Low", {0, 3.6f, 0}, cart->transform());
    auto* lowBall = low->AddComponent<SphereCollider>();
    high->SetActive(true);
    low->SetActive(true);
    cart->SetActive(true);
    // Only the low part reaches into the gate (top at y = 1).
    cart->GetComponent<Rigidbody>()->SetVelocity({0, -4, 0});
    // At speed 4 for 0.6 s the cart drops 2.4: the low ball's centre goes from 3.6 to 1.2 and its
    // bottom to 0.7, inside the gate, while the high ball's bottom only reaches 2.1.
    engine.RunFor(0.6);
    ASSERT_EQ(Entered(gate).size(), 1u);
    EXPECT_EQ(Entered(gate)[0], lowBall);
}

TEST_F(TriggerTest, ATriggerOnABodyEntersStaticColliders) {
    GameObject* wall = engine.CreateGameObject("Wall");
    wall->AddComponent<BoxCollider>();
    auto* wallLog = wall->AddComponent<EnterLog>();
    GameObject* sensor = MakeInactive(engine, "Sensor", {-3, 0, 0});
    auto* zone = sensor->AddComponent<SphereCollider>();
    zone->isTrigger = true;
    auto* rb = sensor->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    auto* sensorLog = sensor->AddComponent<EnterLog>();
    sensor->SetActive(true);
    // The sensor (radius 0.5) touches the wall (half size 0.5) once the body is moved to x = -1,
    // by the 20th move; it enters in the step that takes it there, not a step later.
    int enteredAt = -1;
    // The loop runs on to x = 0, deep in the wall, so the single entry expected below also shows
    // that staying inside does not repeat the call.
    for (int i = 1; i <= 30; ++i) {
        rb->MovePosition({-3 + 0.1f * i, 0, 0});
        engine.Tick(0.02f);
        if (enteredAt < 0 && !sensorLog->entered.empty()) enteredAt = i;
    }
    EXPECT_EQ(enteredAt, 20);
    ASSERT_EQ(sensorLog->entered.size(), 1u);
    EXPECT_EQ(sensorLog->entered[0], wall->GetComponent<Collider>());
    EXPECT_TRUE(wallLog->entered.empty());  // the solid side is not told
}

// A listener may destroy the entering object or the gate itself; later listeners and
// later overlaps of the same step must cope.
TEST_F(TriggerTest, ListenersMayDestroyWhatTheyAreTold) {
    GameObject* gate = MakeGate();
    Ref<GameObject> a = MakeRunner({0, 0, 0}, true);
    Ref<GameObject> b = MakeRunner({0.5f, 0, 0}, true);
    std::vector<EnterLog*> logs;
    gate->GetComponents(logs);
    logs[0]->onEnter = [&](Collider& other) { engine.DestroyImmediate(other.gameObject()); };
    engine.Tick(0.02f);
    // Both runners reach the first listener, but each is destroyed there, so the second listener
    // hears of neither. Only the sizes are read, as the recorded pointers refer to destroyed
    // colliders.
    EXPECT_EQ(logs[0]->entered.size(), 2u);
    EXPECT_TRUE(logs[1]->entered.empty());
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    logs[0]->onEnter = nullptr;

    Ref<GameObject> c = MakeRunner({0, 0, 0.5f}, true);
    Ref<GameObject> gateRef = gate;
    // After this tick gate and logs point at destroyed objects, so gateRef is what gets tested.
    logs[0]->onEnter = [&](Collider&) { engine.DestroyImmediate(gate); };
    engine.Tick(0.02f);
    EXPECT_FALSE(gateRef);
    ASSERT_TRUE(c);
    // Only the sphere of c is left; the gate's box and the first two runners are gone.
    EXPECT_EQ(physics.Colliders().size(), 1u);
    engine.RunFrames(3);
}

}  // namespace
