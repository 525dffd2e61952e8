/*
 * Places runners on boxes of land under a navigation mesh and checks how RunnersAllyLogic sorts
 * them into one main runner, an ordered file of followers and a waiting list. Setup does the first
 * sorting; a notice of a rebuilt mesh, a death or a direct planning call sorts again, and the
 * fixture's counters record the events raised. The order matters: a test lays land, calls Build,
 * adds waypoints and runners, and calls Setup after that, because Setup plans over what exists by
 * then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/DynamicNavMesh.h"
#include "game/actors/FollowPoints.h"
#include "game/actors/RunnerAlly.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/actors/StopQueue.h"
#include "game/core/CoreDef.h"
#include "game/level/Section.h"

namespace {

using State = RunnerAlly::State;

// A hand-operated gate: bound into the gates' queue, it holds the leader for as long as the flag
// is on.
struct Hold final : engine::Component {
    bool on = false;
    bool IsOn() { return on; }
    template <class R>
    static void Reflect(R&) {}
};

// A section 60 × 20 (x 0..60, z 0..20) with land boxes (top at y = 0) under one
// navigation surface, a path along x at z = 10 and runners below the logic's object.
// Runners are kinematic: they keep their places, so each test sets where they stand.
struct Logic : ::testing::Test {
    engine::Engine engine;
    CoreDef def;
    engine::NavMeshSurface* surface = nullptr;
    engine::GameObject* sectionObject = nullptr;
    Section* section = nullptr;
    RunnersAllyLogic* logic = nullptr;
    StopQueue* gates = nullptr;
    std::vector<engine::GameObject*> land;
    int wins = 0, losses = 0, changes = 0;

    Logic() {
        engine::GameObject* go = engine.CreateGameObject("Surface");
        go->SetActive(false);
        surface = go->AddComponent<engine::NavMeshSurface>();
        // The volume spans x 0 to 60, y -2 to 2 and z 0 to 20, so the land's top at y = 0 lies
        // well inside it. Boxes count only on the layer named in the mask.
        surface->center = {30, 0, 10};
        surface->size = {60, 4, 20};
        surface->layerMask = engine::Layers::GetMask({"Pathfinding"});
        go->SetActive(true);

        sectionObject = engine.CreateGameObject("Section");
        section = sectionObject->AddComponent<Section>();
        // Switched off: the tests say when the mesh is rebuilt and when re-planning runs.
        engine::GameObject* rebuilds = engine.CreateGameObject("Rebuilds");
        rebuilds->SetActive(false);
        section->dynamicNavMesh = rebuilds->AddComponent<DynamicNavMesh>();
        logic = sectionObject->AddComponent<RunnersAllyLogic>();
        gates = engine.CreateGameObject("Gates")->AddComponent<StopQueue>();
        def.DistanceBetweenFollowers = 3;
        logic->coreDef = &def;
        logic->section = section;
        logic->stopMainRunner = gates;
        logic->DidWinEvent.Add([this] { ++wins; });
        logic->DidLoseEvent.Add([this] { ++losses; });
        logic->FollowersDidChange.Add([this] { ++changes; });
    }
    void Waypoints(std::initializer_list<float> xs) {
        for (float x : xs) {
            engine::GameObject* w = engine.CreateGameObject("Waypoint");
            w->transform()->SetPosition({x, 0, 10});
            // Waypoints are appended, so the order of the arguments is the order in which the
            // leader visits them.
            section->path.push_back(w->transform());
        }
    }
    engine::GameObject* Land(float minX, float maxX) {
        engine::GameObject* box = engine.CreateGameObject("Land");
        box->SetActive(false);
        box->layer = engine::Layers::NameToLayer("Pathfinding");
        // The box is 1 high with its centre at -0.5, which puts the top at y = 0, the height at
        // which runners and waypoints stand.
        box->transform()->SetPosition({(minX + maxX) / 2, -0.5f, 10});
        box->AddComponent<engine::BoxCollider>()->size = {maxX - minX, 1, 20};
        box->SetActive(true);
        land.push_back(box);
        return box;
    }
    RunnerAlly* Runner(float x, float z) {
        // Creation order becomes hierarchy order, which settles a tie for the lead and the order
        // in which followers join.
        engine::GameObject* go = engine.CreateGameObject("Runner", sectionObject->transform());
        go->SetActive(false);
        go->transform()->SetPosition({x, 0, z});
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        auto* follow = go->AddComponent<FollowPoints>();
        follow->body = body;
        follow->stopQueue = go->AddComponent<StopQueue>();
        auto* r = go->AddComponent<RunnerAlly>();
        // Only the route follower is wired. With no remover attached, a dead runner's body stays
        // in the scene until a test destroys it.
        r->followPoints = follow;
        go->SetActive(true);
        return r;
    }
    void Build() { surface->BuildNavMesh(); }
    // Resolves the references so that a list can be compared with plain pointers in order; a
    // destroyed runner would show up as null.
    static std::vector<RunnerAlly*> Of(const std::vector<engine::Ref<RunnerAlly>>& list) {
        std::vector<RunnerAlly*> out;
        for (const auto& r : list) out.push_back(r.Get());
        return out;
    }
};

TEST_F(Logic, TheRunnerWithTheSmallestZLeadsAndTheFirstInHierarchyOrderOnATie) {
    Land(0, 60);
    Build();
    Waypoints({30, 55});
    RunnerAlly* a = Runner(10, 12);
    RunnerAlly* b = Runner(12, 8);
    // Ties with the runner before it at z = 8 and loses, having been created later. The first
    // runner in the hierarchy does not lead either, as its z of 12 is larger.
    RunnerAlly* c = Runner(14, 8);
    logic->Setup();
    EXPECT_EQ(logic->mainRunner.Get(), b);
    EXPECT_EQ(Of(logic->followers), (std::vector<RunnerAlly*>{a, c}));  // all reachable: joined in order
    EXPECT_TRUE(logic->waitingRunners.empty());
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(b->followPoints->stopDistance, 1);
    EXPECT_TRUE(b->followPoints->stopQueue->stoppers.size() == 1);  // the gates' queue
    EXPECT_TRUE(a->followPoints->stopQueue->stoppers.empty());
    ASSERT_FALSE(b->followPoints->positions->empty());
    // The leader's route ends at the first waypoint, not the last. The tolerance allows for the
    // point being moved onto the mesh.
    EXPECT_NEAR(glm::distance(b->followPoints->positions->back(), glm::vec3(30, 0, 10)), 0, 0.3f);
}

TEST_F(Logic, AWaitingRunnerJoinsOnlyOverACompleteRouteAndMovesAlongAPartialOneMeanwhile) {
    Land(0, 20);
    // Water from x = 20 to 40 separates the two islands, so no complete route joins them until
    // land is laid there.
    Land(40, 60);
    Build();
    Waypoints({15, 55});
    Runner(5, 10);
    RunnerAlly* across = Runner(50, 12);
    // The mesh keeps the agent radius (0.5) inside the land: this runner stands about 1.5
    // beyond its edge, too far for a route to start there but within 2 of the mesh.
    RunnerAlly* offMesh = Runner(21, 12);
    engine::NavMesh& nav = engine.Get<engine::NavMesh>();
    const uint32_t walkable = engine::NavMesh::AreaToMask(engine::NavMesh::GetAreaFromName("Walkable"));
    engine::NavPath direct;
    // These two queries prove the premise: no route starts where this runner stands, yet the mesh
    // is near. If it becomes a follower all the same, its route must have been planned from the
    // nearby mesh point.
    nav.CalculatePath({21, 0, 12}, {5, 0, 10}, walkable, direct);
    ASSERT_EQ(direct.status, engine::NavPathStatus::Invalid);
    engine::NavMeshHit near;
    ASSERT_TRUE(nav.SamplePosition({21, 0, 12}, 2, near, walkable));
    // The route the runner across the water can have: partial, ending on its own island.
    engine::NavPath partial;
    nav.CalculatePath({50, 0, 12}, {5, 0, 10}, walkable, partial);
    ASSERT_EQ(partial.status, engine::NavPathStatus::Partial);
    // Two corners mean one straight segment, so the shortening can be checked below by adding
    // lengths.
    ASSERT_EQ(partial.corners.size(), 2u);

    logic->Setup();
    EXPECT_EQ(Of(logic->waitingRunners), (std::vector<RunnerAlly*>{across}));
    EXPECT_EQ(Of(logic->followers), (std::vector<RunnerAlly*>{offMesh}));
    // It walks that route toward the main runner, stopping 5 short of its end.
    ASSERT_EQ(across->followPoints->positions->size(), 2u);  // from where it stands
    const glm::vec3 end = across->followPoints->positions->back();
    EXPECT_NEAR(glm::distance(end, partial.corners.back()), 5, 0.01f);
    // The part kept plus the 5 cut off must equal the whole segment. Together with the check
    // above, this shows that the end lies on the segment and not merely 5 away from its far
    // corner.
    EXPECT_NEAR(glm::distance(end, partial.corners.front()) + 5,
                glm::distance(partial.corners.front(), partial.corners.back()), 0.01f);

    Land(20, 40);
    Build();
    // Raised by hand because the rebuilding component sits on an inactive object; Build alone
    // tells the logic nothing.
    section->dynamicNavMesh->OnUpdateNavMesh.Invoke();  // the rebuild's notice re-plans
    EXPECT_TRUE(logic->waitingRunners.empty());
    // The late joiner goes to the back of the file, although it comes before the other in the
    // hierarchy.
    EXPECT_EQ(Of(logic->followers), (std::vector<RunnerAlly*>{offMesh, across}));
}

TEST_F(Logic, StopsListeningToTheNavigationMeshWhenDestroyed) {
    Land(0, 60);
    Build();
    Waypoints({30});
    Runner(5, 10);
    logic->Setup();
    DynamicNavMesh* rebuilds = section->dynamicNavMesh.Get();
    EXPECT_EQ(rebuilds->OnUpdateNavMesh.Count(), 1u);
    // The logic is gone at once, not at the end of a frame, so its subscription must already be
    // removed when the count is read.
    engine.DestroyImmediate(logic);
    EXPECT_EQ(rebuilds->OnUpdateNavMesh.Count(), 0u);
    // With a listener left behind, this call would run into a destroyed object.
    rebuilds->OnUpdateNavMesh.Invoke();
}

TEST_F(Logic, ErasingLandBetweenTheSecondAndThirdOfFiveSendsTheThirdAndThoseCutOffBehindItToWait) {
    Land(0, 24);
    engine::GameObject* strip = Land(24, 28);
    Land(28, 60);
    Build();
    Waypoints({58});
    // The smallest z makes this runner the leader. It stands at x = 40, on the same side of the
    // strip as the followers at 36 and 32, while those at 20, 16 and 12 are on the other.
    Runner(40, 1);
    std::vector<RunnerAlly*> file;
    for (float x : {36.f, 32.f, 20.f, 16.f, 12.f}) file.push_back(Runner(x, 10));
    logic->Setup();
    ASSERT_EQ(Of(logic->followers), file);  // joined in hierarchy order

    engine.DestroyImmediate(strip);
    // Destroying the box does not change the mesh already built; the gap opens for planning only
    // with this rebuild.
    Build();
    // Checks the file from its head. The followers at 36 and 32 still reach the leader, and the
    // one at 20 does not. Those at 16 and 12 can still reach the one at 20, but it no longer leads
    // on to the main runner, so they go to wait with it.
    logic->UpdateFollowersAt(0);
    EXPECT_EQ(Of(logic->followers), (std::vector<RunnerAlly*>{file[0], file[1]}));
    EXPECT_EQ(Of(logic->waitingRunners), (std::vector<RunnerAlly*>{file[2], file[3], file[4]}));
    // The runner that is now last still keeps the distance between followers set in the fixture.
    EXPECT_FLOAT_EQ(file[1]->followPoints->stopDistance, 3);
}

// A runner ahead in the air over the land (a hop as it sets off, a climb) is still within
// reach: the file behind it keeps following it.
TEST_F(Logic, AFollowerInTheAirAboveTheLandKeepsTheFileBehindIt) {
    Land(0, 60);
    Build();
    Waypoints({58});
    Runner(40, 10);
    std::vector<RunnerAlly*> file;
    for (float x : {36.f, 32.f, 28.f}) file.push_back(Runner(x, 10));
    logic->Setup();
    ASSERT_EQ(Of(logic->followers), file);

    for (float height : {0.6f, 1.4f}) {
        SCOPED_TRACE(height);
        // Only the first follower is lifted. The two behind it depend on a route to it, so a
        // height that broke that route would send them to wait.
        file[0]->transform()->SetPosition({36, height, 10});
        logic->UpdateFollowersAt(0);
        EXPECT_EQ(Of(logic->followers), file);
        EXPECT_TRUE(logic->waitingRunners.empty());
    }
}

TEST_F(Logic, TheMainRunnersDeathPromotesTheFirstFollowerWithTheGateAndARouteToTheWaypoint) {
    Land(0, 60);
    Build();
    Waypoints({30, 55});
    RunnerAlly* main = Runner(5, 5);
    RunnerAlly* first = Runner(5, 10);
    RunnerAlly* second = Runner(5, 15);
    logic->Setup();
    // Setup has raised changes of its own; clearing them leaves only those caused by the death.
    changes = 0;
    main->Die();
    EXPECT_EQ(logic->mainRunner.Get(), first);
    EXPECT_EQ(Of(logic->followers), (std::vector<RunnerAlly*>{second}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(losses, 0);
    Hold* hold = engine.CreateGameObject("Gate")->AddComponent<Hold>();
    // Added to the shared gates after the promotion, so the new leader stops only if its own queue
    // has been linked to them.
    gates->AddStop(StopQueue::Predicate::Bind(hold, &Hold::IsOn));
    hold->on = true;
    EXPECT_TRUE(first->followPoints->stopQueue->IsStopped());
    ASSERT_FALSE(first->followPoints->positions->empty());
    EXPECT_NEAR(glm::distance(first->followPoints->positions->back(), glm::vec3(30, 0, 10)), 0, 0.3f);

    // The second runner takes over here and dies next. The loss is reported once nobody is left to
    // promote, and neither a repeated Die nor later frames report it again.
    first->Die();
    second->Die();
    EXPECT_EQ(losses, 1);
    second->Die();
    engine.RunFrames(3);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 0);
}

// The route used to be set to the waypoint just reached, so the leader stood there until
// the next navigation-mesh rebuild re-planned it.
TEST_F(Logic, AGateHoldsTheWaypointIndexAndReachingAWaypointRoutesOnToTheNextOne) {
    Land(0, 60);
    Build();
    Waypoints({10, 30, 55});
    RunnerAlly* main = Runner(9, 10);  // within 3 of the first waypoint
    logic->Setup();
    Hold* hold = engine.CreateGameObject("Gate")->AddComponent<Hold>();
    hold->on = true;
    gates->AddStop(StopQueue::Predicate::Bind(hold, &Hold::IsOn));
    // The leader is close enough to the waypoint from the start, so only the gate keeps the index
    // at 0. One tick after it opens, the index is 1 and the route leads to x = 30.
    engine.RunFrames(2);
    EXPECT_EQ(logic->currentPathIndex, 0);
    hold->on = false;
    engine.Tick();
    EXPECT_EQ(logic->currentPathIndex, 1);
    ASSERT_FALSE(main->followPoints->positions->empty());
    EXPECT_NEAR(glm::distance(main->followPoints->positions->back(), glm::vec3(30, 0, 10)), 0, 0.3f);
}

TEST_F(Logic, ReachingTheLastWaypointWinsOnceWithFollowersButNotWaitingRunners) {
    Land(0, 20);
    Land(40, 60);
    Build();
    Waypoints({10});
    // Leads with the smallest z and stands about 1.1 from the only waypoint, which is also the
    // last, so it has arrived without moving.
    RunnerAlly* main = Runner(10.5f, 9);
    RunnerAlly* follower = Runner(8, 12);
    RunnerAlly* waiting = Runner(50, 12);
    logic->Setup();
    // Several frames, because a win raised anew in each one would push the count above one.
    engine.RunFrames(3);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(main->state, State::Invincible);
    EXPECT_EQ(follower->state, State::Invincible);
    // The runner on the other island had no complete route to the leader, so it takes no part in
    // the win.
    EXPECT_EQ(waiting->state, State::Alive);
}

TEST_F(Logic, ARunnerThatDiesWhileWaitingLeavesTheWaitingListAtOnceAndIsNeverPlannedAgain) {
    Land(0, 20);
    Land(40, 60);
    Build();
    Waypoints({15, 55});
    Runner(5, 10);
    RunnerAlly* waiting = Runner(50, 12);
    logic->Setup();
    ASSERT_EQ(Of(logic->waitingRunners), (std::vector<RunnerAlly*>{waiting}));
    changes = 0;
    waiting->Die();
    EXPECT_TRUE(logic->waitingRunners.empty());
    EXPECT_EQ(changes, 1);
    // Land now joins it to the main runner, but its body is still there and dead.
    Land(20, 40);
    Build();
    // A living runner would join over the new land, as the one across the water does in an earlier
    // test. The dead one must enter neither list and get no route.
    logic->UpdatePath();
    EXPECT_TRUE(logic->followers.empty());
    EXPECT_TRUE(waiting->followPoints->positions->empty());
    // Now the object itself disappears, and planning and ticking must go on without it. The leader
    // is still alive, so no loss is due.
    engine.DestroyImmediate(waiting->gameObject());
    logic->UpdatePath();
    engine.RunFrames(2);
    EXPECT_EQ(losses, 0);
}

}  // namespace
