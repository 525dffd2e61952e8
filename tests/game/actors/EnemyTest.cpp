/*
 * Drives an enemy frame by frame through a world of land, one main runner and followers, and
 * checks when it picks, keeps, drops and kills a target. Each test lays land and builds the world
 * before it spawns actors, then steps frames and compares target, timers and route with values
 * worked out from the distances. Runners are moved or killed directly between frames, so the enemy
 * reacts at its next update. Something due at time T is expected in the first frame strictly after
 * T, which is why one extra frame length appears in the expected times.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/Enemy.h"
#include "game/actors/PathFinder.h"
#include "game/actors/RemoveAfterTime.h"
#include "game/actors/SpeedManager.h"
#include "game/support/HuntWorld.h"

namespace {

using game_test::HuntWorld;
constexpr const char* kHunter = "templates/enemy.json";
// Enemies made from this template carry a RemoveAfterTime component, which the removal test needs.
constexpr const char* kDirect = "templates/enemy_direct.json";

// The start distance of 30 is exclusive: 30.0 gives no target, 29.9 does. The measured distance is
// stored in both cases, because the look-again delay is derived from it.
TEST(Enemy, ARunnerAtExactlyTheStartDistanceIsNotPickedAndOneJustInsideIs) {
    for (const float x : {30.0f, 29.9f}) {
        HuntWorld w;
        w.Land(-10, 70, -10, 50);
        w.Build();
        Enemy* enemy = w.MakeEnemy(kHunter, {0, 0, 0});
        ASSERT_NE(enemy, nullptr);
        RunnerAlly* main = w.Main({x, 0, 0});
        w.Frames(3);
        EXPECT_EQ(enemy->HasTarget(), x < 30) << "runner at " << x;
        EXPECT_EQ(enemy->target.Get(), x < 30 ? main : nullptr) << "runner at " << x;
        EXPECT_FLOAT_EQ(enemy->closestTargetDistance, x);
    }
}

// A runner 64 away has 34 units to cover before it is in range. At a closing speed of 15 + 2 that
// takes 2 s, at 32 + 2 it takes 1 s. Without a runner template the result equals that for a speed
// of 15.
TEST(Enemy, WithoutATargetItLooksAgainWhenTheNearestRunnerCouldFirstHaveComeIntoRange) {
    struct Case {
        std::optional<float> runnerSpeed;  // the runner template's speed on land; none: no template
        float delay;                       // (64 − 30) / (speed + 2)
    };
    for (const Case c : {Case{std::nullopt, 2.0f}, Case{15.0f, 2.0f}, Case{32.0f, 1.0f}}) {
        HuntWorld w;
        if (c.runnerSpeed) {
            engine::GameObject* runnerTemplate =
                w.engine.CreateGameObject("RunnerTemplate", w.engine.PrototypeRoot());
            runnerTemplate->AddComponent<SpeedManager>()->speedOnSolid = *c.runnerSpeed;
            // Set before the world is built and the enemy made, so the enemy's first evaluation
            // can already use this speed.
            w.def.runnerAllyPrefab = runnerTemplate;
        }
        w.Land(-10, 70, -10, 50);
        w.Build();
        Enemy* enemy = w.MakeEnemy(kHunter, {0, 0, 0});
        RunnerAlly* main = w.Main({64, 0, 0});
        w.Frame();
        const float checked = enemy->timeLastCheck;
        ASSERT_FLOAT_EQ(checked, w.Now());
        ASSERT_FLOAT_EQ(enemy->closestTargetDistance, 64);
        main->transform()->SetPosition({10, 0, 0});  // well inside the range at once
        // Negative means not picked yet. If the loop runs out, the value stays -1 and the
        // comparison below fails instead of hanging.
        float picked = -1;
        for (int i = 0; i < 64 * 4 && picked < 0; ++i) {
            w.Frame();
            if (enemy->HasTarget()) picked = w.Now();
        }
        // The first frame strictly later than the last evaluation plus the delay.
        EXPECT_FLOAT_EQ(picked, checked + c.delay + HuntWorld::kFrame)
            << "runner speed " << c.runnerSpeed.value_or(-1);
    }
}

// The rest starts at the kill and blocks picking, not just attacking. The main runner at 25 is
// also in range throughout, so the absence of a target can't be explained by a lack of candidates.
TEST(Enemy, AfterAKillItPicksNoTargetForItsRestEvenWithARunnerBesideIt) {
    HuntWorld w;
    w.Land(-10, 70, -10, 50);
    w.Build();
    Enemy* enemy = w.MakeEnemy(kHunter, {0, 0, 0});
    w.Main({25, 0, 0});
    RunnerAlly* first = w.Follower({1, 0, 0});
    w.Frame();
    ASSERT_EQ(first->state, RunnerAlly::State::Dead);  // picked and within the attack range at once
    const float killed = w.Now();
    EXPECT_FALSE(enemy->HasTarget());
    EXPECT_FLOAT_EQ(enemy->timeCanChaseAgain, killed + enemy->waitTimeAfterKill);
    EXPECT_TRUE(enemy->followPoints->positions->empty());

    // Placed 1 unit away, the same distance at which the first follower died at once, so the rest
    // alone delays this death.
    RunnerAlly* second = w.Follower({0, 0, 1});
    float secondDied = -1;
    for (int i = 0; i < 64 * 2 && secondDied < 0; ++i) {
        w.Frame();
        if (second->state == RunnerAlly::State::Dead)
            secondDied = w.Now();
        else
            EXPECT_FALSE(enemy->HasTarget()) << "at " << w.Now();
    }
    // With a rest of 1 s, the pick and the kill both fall in the first frame after it ends.
    EXPECT_FLOAT_EQ(secondDied, killed + 1 + HuntWorld::kFrame);
}

// Starting and ending a chase use different measures, so a height difference can prevent a pick
// but does not break off a chase already running.
TEST(Enemy, AChaseStartsOnTheThreeDimensionalDistanceAndEndsOnTheHorizontalOne) {
    HuntWorld w;
    w.Land(-10, 70, -10, 50);
    w.Build();
    Enemy* enemy = w.MakeEnemy(kHunter, {0, 0, 0});
    RunnerAlly* main = w.Main({25, 20, 0});  // 32 away, 25 of them on the ground plane
    w.Frames(3);
    EXPECT_FALSE(enemy->HasTarget());

    main->transform()->SetPosition({20, 0, 0});
    w.Frames(16);  // past the look-again delay, (32 − 30) / 17 s
    ASSERT_EQ(enemy->target.Get(), main);
    main->transform()->SetPosition({29, 15, 0});  // 33.4 away in 3D, 29 on the ground plane
    w.Frames(64);                                 // two re-evaluations while chasing
    EXPECT_EQ(enemy->target.Get(), main);
    EXPECT_FALSE(enemy->followPoints->positions->empty());

    // Now 30.5 on the ground plane, past the limit of 30. The target and its route go in the same
    // frame, and the runner is still alive, so the loss is due to distance and not to a kill.
    main->transform()->SetPosition({30.5f, 0, 0});
    w.Frame();
    EXPECT_FALSE(enemy->HasTarget());
    EXPECT_TRUE(enemy->followPoints->positions->empty());
    EXPECT_EQ(main->state, RunnerAlly::State::Alive);
}

// Distance decides among living runners closer than 30, and the main runner wins a tie. Without a
// main runner nothing is picked, even with a live follower 5 away.
TEST(Enemy, TheNearestLivingRunnerInRangeIsChased) {
    struct Case {
        const char* name;
        float mainDistance;  // < 0: there is no main runner
        float followerDistance;
        bool followerDead;
        int expected;  // 0 none, 1 main, 2 follower
    };
    const Case cases[] = {
        {"follower nearer", 20, 10, false, 2},
        {"main nearer", 10, 20, false, 1},
        {"equal: the main runner comes first", 15, 15, false, 1},
        {"main out of range", 40, 25, false, 2},
        {"dead follower nearer", 20, 5, true, 1},
        {"both out of range", 31, 35, false, 0},
        {"no main runner", -1, 5, false, 0},
    };
    for (const Case& c : cases) {
        HuntWorld w;
        w.Land(-10, 70, -10, 50);
        w.Build();
        Enemy* enemy = w.MakeEnemy(kHunter, {0, 0, 0});
        RunnerAlly* main = c.mainDistance >= 0 ? w.Main({c.mainDistance, 0, 0}) : nullptr;
        RunnerAlly* follower = w.Follower({0, 0, c.followerDistance});
        if (c.followerDead) follower->Die();
        w.Frame();
        RunnerAlly* expected = c.expected == 1 ? main : c.expected == 2 ? follower : nullptr;
        EXPECT_EQ(enemy->target.Get(), expected) << c.name;
        // A follower killed during setup is dead anyway. In the other cases one frame must not
        // kill it, since being chosen at these distances is not yet an attack.
        if (!c.followerDead) {
            EXPECT_EQ(follower->state, RunnerAlly::State::Alive) << c.name;
        }
    }
}

// The rest applies after the enemy's own kill. When the target dies by other means, the next frame
// moves straight on to the runner at 20, with no delay.
TEST(Enemy, ATargetKilledElsewhereIsDroppedInTheSameFrameAsANewOneIsPicked) {
    HuntWorld w;
    w.Land(-10, 70, -10, 50);
    w.Build();
    Enemy* enemy = w.MakeEnemy(kHunter, {0, 0, 0});
    RunnerAlly* main = w.Main({0, 0, 20});
    RunnerAlly* follower = w.Follower({10, 0, 0});
    w.Frame();
    ASSERT_EQ(enemy->target.Get(), follower);
    follower->Die();  // by another enemy
    w.Frame();
    EXPECT_EQ(enemy->target.Get(), main);
}

TEST(Enemy, AHunterFollowsTheMeshAroundTheWaterToItsTargetAndKillsIt) {
    HuntWorld w;
    // An L of land: the straight line from the enemy to the runner crosses the water.
    w.Land(-5, 25, -5, 5);
    // The two strips overlap for x from 15 to 25. The direct line passes (10, 10), which lies in
    // neither, so the enemy has to go round by the corner.
    w.Land(15, 25, -5, 25);
    w.Build();
    Enemy* enemy = w.MakeEnemy(kHunter, {0, 0, 0}, true);
    RunnerAlly* main = w.Main({20, 0, 20});
    bool reachable = false;
    float lowest = 0;
    for (int i = 0; i < 64 * 8 && main->state == RunnerAlly::State::Alive; ++i) {
        w.Frame();
        // Read while there is a target, so the value kept is the last one from the chase and not
        // one taken after the kill.
        if (enemy->HasTarget())
            reachable = enemy->pathFinder->CanReach() == PathFinder::ReachableState::CanReach;
        // The lowest height over the whole run shows a dip into the water even if the enemy climbs
        // out again before the kill.
        lowest = std::min(lowest, enemy->transform()->position().y);
    }
    EXPECT_TRUE(reachable);
    EXPECT_EQ(main->state, RunnerAlly::State::Dead);
    EXPECT_GT(lowest, -0.5f) << "the enemy left the land";
    EXPECT_LT(FollowPoints::DistanceXZ(enemy->transform()->position(), main->transform()->position()),
              enemy->attackRange);
}

TEST(Enemy, OneWithARemoverIsRemovedHalfASecondAfterItsFirstKill) {
    HuntWorld w;
    w.Land(-10, 70, -10, 50);
    w.Build();
    Enemy* enemy = w.MakeEnemy(kDirect, {0, 0, 0});
    ASSERT_NE(enemy->removeAfterTime.Get(), nullptr);
    // A main runner has to exist for the follower to be picked at all; at 20 it is the farther of
    // the two and stays untouched.
    w.Main({20, 0, 0});
    RunnerAlly* victim = w.Follower({1, 0, 0});
    w.Frame();
    ASSERT_EQ(victim->state, RunnerAlly::State::Dead);
    const float killed = w.Now();
    EXPECT_FLOAT_EQ(enemy->removeAfterTime->timeToremove, killed + 0.5f);
    // The reference turns empty when the enemy is destroyed, whereas the raw pointer would dangle
    // and must not be read after that.
    engine::Ref<Enemy> ref = enemy;
    float removed = -1;
    for (int i = 0; i < 64 && removed < 0; ++i) {
        w.Frame();
        if (!ref) removed = w.Now();
    }
    EXPECT_FLOAT_EQ(removed, killed + 0.5f + HuntWorld::kFrame);
}

}  // namespace
