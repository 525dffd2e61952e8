#include <gtest/gtest.h>

#include "engine/reflect/Assets.h"
#include "game/actors/RunnerAllySpawn.h"
#include "game/gates/TriggerStopForFollowers.h"
#include "game/support/HuntWorld.h"

namespace {

using game_test::HuntWorld;

// The followers gate from its template, its volume across z 9..11, in a section whose
// main runner waits at z = 20; awaited runners stand about as waiting runners.
struct FollowersScene {
    HuntWorld w;
    TriggerStopForFollowers* gate = nullptr;
    engine::Transform* hint = nullptr;
    RunnerAlly* main = nullptr;

    FollowersScene() {
        auto* original =
            w.engine.GetAssets().LoadTemplate<TriggerStopForFollowers>("templates/gate_followers.json");
        gate = w.engine.Instantiate(original, w.sectionObject->transform());
        gate->transform()->SetPosition({0, 0, 10});
        hint = gate->moveFromFollowersToMain.Get();
        main = w.Main({0, 0, 20});
    }
    RunnerAlly* Awaited(glm::vec3 at) {
        RunnerAlly* r = w.Runner(at);
        w.logic->waitingRunners.push_back(r);
        auto* spawn =
            w.engine.CreateGameObject("Spawn", w.sectionObject->transform())->AddComponent<RunnerAllySpawn>();
        spawn->allyInstance = r;
        gate->alliesToWait.push_back(spawn);
        return r;
    }
    void Join(RunnerAlly* r) {
        std::erase_if(w.logic->waitingRunners,
                      [r](const engine::Ref<RunnerAlly>& x) { return x.Get() == r; });
        w.logic->followers.push_back(r);
    }
    // Puts a body into the gate's volume and lets physics see it.
    void Enter(engine::Component* body) {
        body->transform()->SetPosition({0, 0, 10});
        w.Frames(3);
    }
    bool Held() { return main->followPoints->stopQueue->IsStopped(); }
};
struct FollowersGate : ::testing::Test, FollowersScene {};

TEST_F(FollowersGate, OnlyTheMainRunnerClosesItAndOnlyWhileItLeads) {
    Awaited({20, 0, 30});
    w.Frame();
    EXPECT_FALSE(hint->gameObject()->activeSelf());  // hidden before any hold
    RunnerAlly* follower = w.Follower({5, 0, 30});
    Enter(follower);
    EXPECT_FALSE(gate->isStopped);
    Enemy* enemy = w.MakeEnemy("templates/enemy.json", {-5, 0, 30});
    Enter(enemy);
    EXPECT_FALSE(gate->isStopped);
    // A runner that led before, walking in after the lead passed on.
    w.logic->mainRunner = follower;
    follower->transform()->SetPosition({5, 0, 30});
    w.Frames(3);
    Enter(main);
    EXPECT_FALSE(gate->isStopped);
    w.logic->mainRunner = main;
    main->transform()->SetPosition({0, 0, 20});
    w.Frames(3);
    Enter(main);
    EXPECT_TRUE(gate->isStopped);
    EXPECT_TRUE(Held());
}

TEST_F(FollowersGate, HoldsUntilEveryAwaitedRunnerHasJoinedOrDiedThenStaysOpen) {
    RunnerAlly* a = Awaited({20, 0, 30});
    RunnerAlly* b = Awaited({-20, 0, 30});
    Enter(main);
    ASSERT_TRUE(Held());
    Join(a);
    w.Frames(5);
    EXPECT_TRUE(Held());
    b->Die();
    w.Frame();
    EXPECT_FALSE(Held());
    EXPECT_FALSE(gate->enabled());
    EXPECT_FALSE(hint->gameObject()->activeSelf());

    main->transform()->SetPosition({0, 0, 20});
    w.Frames(3);
    Enter(main);
    EXPECT_FALSE(gate->isStopped);
}

TEST(FollowersGateAlone, WithEveryoneGatheredOrNobodyToWaitForItOpensTheFrameAfterClosingWithoutAHint) {
    for (const bool empty : {false, true}) {
        FollowersScene f;
        if (!empty) {
            f.Join(f.Awaited({20, 0, 30}));
            f.Awaited({-20, 0, 30})->Die();
        }
        bool closed = false, hintShown = false;
        int framesHeld = 0;
        f.main->transform()->SetPosition({0, 0, 10});
        for (int i = 0; i < 10; ++i) {
            f.w.Frame();
            closed = closed || !f.gate->enabled() || f.gate->isStopped;
            if (f.gate->isStopped) ++framesHeld;
            hintShown = hintShown || f.hint->gameObject()->activeSelf();
        }
        EXPECT_TRUE(closed) << (empty ? "empty list" : "all gathered");
        EXPECT_FALSE(f.gate->enabled()) << (empty ? "empty list" : "all gathered");
        EXPECT_LE(framesHeld, 1) << (empty ? "empty list" : "all gathered");
        EXPECT_FALSE(hintShown) << (empty ? "empty list" : "all gathered");
    }
}

TEST_F(FollowersGate, TheHintFliesFromEachMissingRunnerInTurnToTheMainRunnerAtFiftyUnitsPerSecond) {
    RunnerAlly* r0 = Awaited({25, 0, 10});
    RunnerAlly* r1 = Awaited({-25, 0, 10});  // 25 from the gate's centre, where the main runner stands
    RunnerAlly* r2 = Awaited({0, 0, 35});
    main->transform()->SetPosition({0, 0, 10});
    // Frames until the gate holds; the hint starts in the frame it closes.
    for (int i = 0; i < 5 && !gate->isStopped; ++i) w.Frame();
    ASSERT_TRUE(gate->isStopped);
    // The first hint goes to the second marker.
    ASSERT_EQ(gate->followerToShowLink.Get(), r1);
    ASSERT_TRUE(hint->gameObject()->activeSelf());
    const float step = TriggerStopForFollowers::kHintSpeed * HuntWorld::kFrame;
    EXPECT_NEAR(glm::distance(hint->position(), r1->transform()->position()), step, 1e-4f);

    Join(r1);  // joins in flight: the flight still ends at the main runner
    int frames = 1;
    while (gate->followerToShowLink && frames < 100) {
        w.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 32);  // 25 units at 50 per second
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    EXPECT_NEAR(glm::distance(hint->position(), main->transform()->position()), 0, 1e-4f);

    w.Frame();  // the next choice: the third marker
    EXPECT_EQ(gate->followerToShowLink.Get(), r2);
    EXPECT_EQ(gate->indexFollowerToLink, 2);
    while (gate->followerToShowLink) w.Frame();
    w.Frame();  // wraps to the first marker
    EXPECT_EQ(gate->followerToShowLink.Get(), r0);
    while (gate->followerToShowLink) w.Frame();
    w.Frame();  // the second marker's runner has joined: skipped, nothing shown this frame
    EXPECT_EQ(gate->indexFollowerToLink, 1);
    EXPECT_EQ(gate->followerToShowLink.Get(), nullptr);
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    w.Frame();
    EXPECT_EQ(gate->followerToShowLink.Get(), r2);
    EXPECT_TRUE(Held());
}

}  // namespace
