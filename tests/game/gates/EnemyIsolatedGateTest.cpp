#include <gtest/gtest.h>

#include "engine/reflect/Assets.h"
#include "game/actors/EnemySpawn.h"
#include "game/enemies/HuntWorld.h"
#include "game/gates/TriggerStopForEnemyIsolated.h"

namespace {

using game_test::HuntWorld;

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
        auto* original = w.engine.GetAssets().LoadTemplate<TriggerStopForEnemyIsolated>("templates/gate_enemy.json");
        gate = w.engine.Instantiate(original, w.sectionObject->transform());
        gate->transform()->SetPosition({0, 0, 0});
        enemy = w.MakeEnemy("templates/enemy.json", {0, 0, 28});
        auto* spawn = w.engine.CreateGameObject("EnemySpawn", w.sectionObject->transform())->AddComponent<EnemySpawn>();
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
    EXPECT_NEAR(s.w.engine.Time().time, frozenAt + HuntWorld::kFrame * 1.5, 1e-6);  // only the two frames let through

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
        if (successor) EXPECT_FALSE(next->followPoints->stopQueue->IsStopped());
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

}  // namespace
