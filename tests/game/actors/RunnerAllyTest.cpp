/*
 * Drives one runner, wired by hand to its route follower, stop queue, ground detection and
 * animator, through death, victory and changes of ground. A test sets the fields that the running
 * game would fill, calls the runner or ticks the engine, and reads the effects back from the
 * neighbouring components. Whichever of Die and DidWin comes first settles the state, and the
 * other then changes nothing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "game/actors/FollowPoints.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/RemoveAfterTime.h"
#include "game/actors/RunnerAlly.h"
#include "game/actors/SpeedManager.h"
#include "game/actors/StopQueue.h"

namespace {

using State = RunnerAlly::State;
using Ground = GroundTypeDetection::Type;

// A runner assembled as the template has it; the ground detection is switched off so that
// a test sets what it reads.
struct Runner : ::testing::Test {
    engine::Engine engine;
    RunnerAlly* runner = nullptr;
    FollowPoints* follow = nullptr;
    GroundTypeDetection* ground = nullptr;
    engine::Animator* anim = nullptr;
    RemoveAfterTime* remover = nullptr;
    int deaths = 0;

    Runner() {
        engine::GameObject* go = engine.CreateGameObject("Runner");
        // Kept inactive until the references below are set, so that no component starts work half
        // wired.
        go->SetActive(false);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        auto* queue = go->AddComponent<StopQueue>();
        follow = go->AddComponent<FollowPoints>();
        follow->body = body;
        follow->stopQueue = queue;
        ground = go->AddComponent<GroundTypeDetection>();
        ground->SetEnabled(false);
        anim = go->AddComponent<engine::Animator>();
        anim->controller = engine.GetAssets().Load<engine::AnimatorController>("animators/runner.json");
        remover = go->AddComponent<RemoveAfterTime>();
        runner = go->AddComponent<RunnerAlly>();
        runner->followPoints = follow;
        runner->groundDetection = ground;
        runner->anim = anim;
        runner->removeAfterTime = remover;
        runner->DidDieEvent.Add([this](RunnerAlly*) { ++deaths; });
        go->SetActive(true);
        engine.Tick();
    }
};

TEST_F(Runner, DiesOnceHaltedForGoodWithItsSharedRouteEmptiedAndItsBodyRemovedLater) {
    ASSERT_NE(anim->controller, nullptr);
    PathList held = std::make_shared<PathPoints>(PathPoints{{5, 0, 0}, {9, 0, 0}});
    follow->positions = held;
    runner->Die();
    // The repeated call must add neither a second death event nor a second entry in the stop
    // queue.
    runner->Die();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(runner->state, State::Dead);
    EXPECT_TRUE(held->empty());  // the same list object, cleared in place
    EXPECT_TRUE(follow->stopQueue->IsStopped());
    EXPECT_EQ(follow->stopQueue->stoppers.size(), 1u);
    // Death stores a point on the game clock, now plus 0.2, and not a countdown; the 0.3 run at
    // the end of the test passes it.
    EXPECT_NEAR(remover->timeToremove, engine.Time().time + 0.2, 1e-5);
    runner->DidWin();
    EXPECT_EQ(runner->state, State::Dead);

    engine::Ref<RunnerAlly> ref = runner;
    engine.RunFor(0.3);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(Runner, AnEarlierScheduledRemovalWins) {
    // Earlier means set first, not sooner: Die would ask for a time close to 0.2, yet the 100
    // already there stands.
    remover->timeToremove = 100;
    runner->Die();
    EXPECT_FLOAT_EQ(remover->timeToremove, 100);
}

TEST_F(Runner, WinsOnceAndCannotDieAfterwards) {
    runner->DidWin();
    EXPECT_EQ(runner->state, State::Invincible);
    EXPECT_TRUE(anim->IsTriggerSet("Win"));
    runner->Die();
    EXPECT_EQ(runner->state, State::Invincible);
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(anim->IsTriggerSet("Die"));
    EXPECT_FALSE(follow->stopQueue->IsStopped());
    // Still negative, which RemoveAfterTime treats as no removal.
    EXPECT_LT(remover->timeToremove, 0);
}

TEST_F(Runner, SwimsEverywhereButOnLand) {
    const struct {
        Ground type;
        bool swimming;
    } cases[] = {{Ground::Solid, false}, {Ground::Water, true}, {Ground::Unknown, true}};
    for (const auto& c : cases) {
        // The disabled detection leaves this value alone, so a single tick carries exactly this
        // type to the animator.
        ground->currentType = c.type;
        engine.Tick();
        EXPECT_EQ(anim->GetBool("IsInWater"), c.swimming) << int(c.type);
    }
}

TEST_F(Runner, TheSpeedComesFromTheGroundUnderTheBody) {
    auto* speed = runner->gameObject()->AddComponent<SpeedManager>();
    speed->groundType = ground;
    speed->followPoints = follow;
    const struct {
        Ground type;
        float expected;
    } cases[] = {{Ground::Solid, 15}, {Ground::Water, 2}, {Ground::Unknown, 2}};
    for (const auto& c : cases) {
        ground->currentType = c.type;
        // One tick is enough for the speed to pass from the ground type to the follower. Unknown
        // ground gets the slow water speed, not the land speed.
        engine.Tick();
        EXPECT_FLOAT_EQ(follow->speed, c.expected) << int(c.type);
    }
}

}  // namespace
