#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Assets.h"
#include "game/actors/EnemySpawn.h"
#include "game/gates/PlayedField.h"
#include "game/gates/TriggerStopForEnemyIsolated.h"
#include "game/support/HuntWorld.h"

namespace {

using game_test::HuntWorld;
using game_test::PaintWorld;

// The enemy-isolated gate from its template at z = 0 (its zone is z 0..20), one listed
// enemy standing at (0, 0, 28) and the main runner at (0, 0, z); land everywhere unless a
// case cuts it. Bodies are kinematic: only the gate's judgement changes.
struct IsolatedScene {
    HuntWorld w;
    TriggerStopForEnemyIsolated* gate = nullptr;
    Enemy* enemy = nullptr;
    RunnerAlly* main = nullptr;

    explicit IsolatedScene(float mainZ, bool landBetween = true) {
        if (landBetween) {
            w.Land(-10, 10, -10, 45);
        } else {
            w.Land(-10, 10, -10, 22);
            w.Land(-10, 10, 26, 45);  // water across z 22..26
        }
        w.Build();
        auto* original =
            w.engine.GetAssets().LoadTemplate<TriggerStopForEnemyIsolated>("templates/gate_enemy.json");
        gate = w.engine.Instantiate(original, w.sectionObject->transform());
        gate->transform()->SetPosition({0, 0, 0});
        enemy = w.MakeEnemy("templates/enemy.json", {0, 0, 28});
        auto* spawn =
            w.engine.CreateGameObject("EnemySpawn", w.sectionObject->transform())->AddComponent<EnemySpawn>();
        spawn->enemyInstance = enemy;
        gate->enemiesToIsolate.push_back(spawn);
        main = w.Main({0, 0, mainZ});
    }
    float Scale() const { return w.engine.Time().timeScale; }
    bool Held() { return main->followPoints->stopQueue->IsStopped(); }
};

TEST(EnemyIsolatedGate, HoldsOnlyForAMainRunnerStrictlyInsideItsZoneWhileAChasingEnemyCanReach) {
    struct Case {
        const char* name;
        float mainZ;
        bool landBetween;
        bool held;
    };
    const Case cases[] = {
        {"inside, reachable", 10, true, true},
        {"at the gate's z", 0, true, false},
        {"at the zone's far end", 20, true, false},
        {"inside, the route is partial", 10, false, false},
    };
    for (const Case& c : cases) {
        IsolatedScene s(c.mainZ, c.landBetween);
        s.w.Frames(3);
        EXPECT_EQ(s.enemy->target.Get(), s.main) << c.name;  // chasing in every case
        EXPECT_EQ(s.gate->isStopped, c.held) << c.name;
        EXPECT_EQ(s.Held(), c.held) << c.name;
        EXPECT_EQ(s.Scale(), c.held ? 0.0f : 1.0f) << c.name;
    }
}

TEST(EnemyIsolatedGate, WhileItHoldsTimeIsForcedBackToZeroEveryFrameAndRunsAgainWhenTheEnemyIsGone) {
    IsolatedScene s(10);
    s.w.Frames(2);
    ASSERT_EQ(s.Scale(), 0);
    const double frozenAt = s.w.engine.Time().time;
    s.w.engine.SetTimeScale(1);
    s.w.Frame();
    EXPECT_EQ(s.Scale(), 0);
    s.w.engine.SetTimeScale(0.5f);
    s.w.Frame();
    EXPECT_EQ(s.Scale(), 0);
    s.w.Frames(10);
    EXPECT_NEAR(s.w.engine.Time().time, frozenAt + HuntWorld::kFrame * 1.5,
                1e-6);  // only the two frames let through

    s.w.engine.Destroy(s.enemy->gameObject());
    s.w.Frame();  // the enemy goes at this frame's end
    s.w.Frame();
    EXPECT_FALSE(s.gate->isStopped);
    EXPECT_EQ(s.Scale(), 1);
    EXPECT_FALSE(s.Held());
}

TEST(EnemyIsolatedGate, ItLeavesASlowMotionAloneWhenOutsideTheZoneOrWhenNothingCanReach) {
    struct Case {
        const char* name;
        float mainZ;
        bool landBetween;
    };
    const Case cases[] = {{"beyond the zone, reachable", 40, true}, {"inside, cut off", 10, false}};
    for (const Case& c : cases) {
        IsolatedScene s(c.mainZ, c.landBetween);
        s.w.engine.SetTimeScale(0.5f);
        s.w.Frames(3);
        EXPECT_EQ(s.enemy->target.Get(), s.main) << c.name;
        EXPECT_FALSE(s.gate->isStopped) << c.name;
        EXPECT_EQ(s.Scale(), 0.5f) << c.name;
    }
}

TEST(EnemyIsolatedGate, AHoldEndsWhenTheLeadPassesToARunnerOutsideTheZoneOrThereIsNoMainRunner) {
    for (const bool successor : {true, false}) {
        IsolatedScene s(10);
        RunnerAlly* next = successor ? s.w.Follower({0, 0, -5}) : nullptr;  // behind the gate
        s.w.Frames(2);
        ASSERT_TRUE(s.gate->isStopped);
        ASSERT_EQ(s.Scale(), 0);
        if (successor) {
            s.main->Die();  // the logic hands the lead on
            ASSERT_EQ(s.w.logic->mainRunner.Get(), next);
        } else {
            s.w.logic->mainRunner = nullptr;
        }
        s.w.Frame();
        EXPECT_FALSE(s.gate->isStopped) << (successor ? "successor" : "no main runner");
        EXPECT_EQ(s.Scale(), 1) << (successor ? "successor" : "no main runner");
        if (successor) {
            EXPECT_FALSE(next->followPoints->stopQueue->IsStopped());
        }
    }
}

TEST(EnemyIsolatedGate, DestroyingAHoldingGateLetsTimeRun) {
    IsolatedScene s(10);
    s.w.Frames(2);
    ASSERT_EQ(s.Scale(), 0);
    s.w.engine.Destroy(s.gate->gameObject());
    s.w.Frame();
    EXPECT_EQ(s.Scale(), 1);
    EXPECT_FALSE(s.Held());
}

// The whole game loop on the paint field: an enemy on one disc of land, the main runner
// on another inside the gate's zone, a painted bridge between them. Time stands still
// while the enemy can reach the runner; a stroke through the real input path erases the
// bridge, the mesh is rebuilt at time scale 0, and the frame whose route query comes back
// partial is the frame time runs again.
TEST(EnemyIsolatedGate, TimeStandsStillWhileTheEnemyCanReachAndRunsAgainInTheFirstFrameItCannot) {
    game_test::PlayedField field({25, 0, -8});
    PaintWorld& world = field.world;
    engine::Engine& e = world.engine;
    world.dynamicNavMesh->minTimeUpdate = 1e6f;  // only strokes rebuild

    world.PaintDisc(5, 5, 4);
    world.PaintDisc(25, 5, 4);
    for (float x = 8; x <= 22; x += 1) world.ground->ApplyPaint({x, 0, 5}, 1.5f, Player::kPaintColor);
    world.ground->ApplyPendingChanges();
    RunnersAllyLogic* logic = field.logic;
    engine::GameObject* sectionObject = world.section->gameObject();
    RunnerAlly* main = field.Runner({25, 0, 5});
    StopQueue* mainQueue = main->followPoints->stopQueue.Get();

    auto* gate =
        e.Instantiate(e.GetAssets().LoadTemplate<TriggerStopForEnemyIsolated>("templates/gate_enemy.json"),
                      sectionObject->transform());
    gate->transform()->SetPosition({25, 0, -5});  // its zone: z −5..15
    auto* spawn = e.CreateGameObject("EnemySpawn", sectionObject->transform())->AddComponent<EnemySpawn>();
    spawn->transform()->SetPosition({5, 3, 5});
    spawn->forceEnemyToSpawn = e.GetAssets().LoadTemplate<Enemy>("templates/enemy.json");
    Enemy* enemy = spawn->SpawnEnemy(&world.def, logic, sectionObject->transform());
    ASSERT_EQ(spawn->enemyInstance.Get(), enemy);
    EXPECT_EQ(enemy->transform()->position(), glm::vec3(5, 0, 5));  // on the ground plane below its marker
    EXPECT_NEAR(enemy->transform()->forward().z, -1, 1e-5f);
    enemy->GetComponent<engine::Rigidbody>()->isKinematic = true;  // it keeps its distance
    gate->enemiesToIsolate.push_back(spawn);

    world.StartNavigation();
    e.Tick();
    logic->Setup();
    ASSERT_EQ(logic->mainRunner.Get(), main);

    auto canReach = [&] {
        return enemy->HasTarget() && enemy->pathFinder->CanReach() == PathFinder::ReachableState::CanReach;
    };
    ASSERT_TRUE(world.FramesUntil([&] { return e.Time().timeScale == 0; }, 10));
    ASSERT_TRUE(canReach());
    EXPECT_TRUE(mainQueue->IsStopped());
    const double frozenAt = e.Time().time;

    world.player->UnpaintMode();
    engine::ScriptedInput script;
    script.Begin(0, world.Screen(15, -6)).Move(0.5, world.Screen(15, 16)).End(0.6);
    e.Get<engine::Input>().Play(script);
    int framesHeld = 0;
    bool consistent = true;
    for (int i = 0; i < 3000 && e.Time().timeScale == 0; ++i) {
        e.Tick();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        // At every frame's end: frozen exactly while the enemy can reach its target.
        consistent = consistent && (e.Time().timeScale == 0) == canReach();
        if (e.Time().timeScale == 0) ++framesHeld;
    }
    EXPECT_TRUE(consistent);
    EXPECT_GT(framesHeld, 30);  // the stroke and the rebuild took place with time standing still
    EXPECT_EQ(e.Time().timeScale, 1);
    EXPECT_EQ(e.Time().time, frozenAt);
    EXPECT_EQ(world.PaintAt(15, 5), 0);
    EXPECT_TRUE(enemy->HasTarget());
    EXPECT_EQ(enemy->pathFinder->CanReach(), PathFinder::ReachableState::CannotReach);
    EXPECT_FALSE(gate->isStopped);
    EXPECT_FALSE(mainQueue->IsStopped());
}

}  // namespace
