/*
 * Checks two ways of turning a target into a route: a straight one that is just the target point,
 * and one over a navigation mesh. A finder is given a target, after which its path and
 * reachability can be read. The list's identity matters as well as its contents, because a
 * follower empties the list it was given. For the mesh cases, land boxes must exist before the
 * mesh is built, and the finder needs one tick before it is used.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "game/actors/PathFinderDirect.h"
#include "game/actors/PathFinderNavMesh.h"

namespace {

using Reach = PathFinder::ReachableState;

// A new list is made when the target really moves or when the old list has been used up. Reusing
// it otherwise keeps a follower on the route it already has. Reachability stays Unknown, as no
// check of the terrain is made.
TEST(PathFinderDirect, KeepsItsListWhileTheTargetStaysAndTheRouteIsNotConsumed) {
    engine::Engine engine;
    auto* finder = engine.CreateGameObject("Enemy")->AddComponent<PathFinderDirect>();
    EXPECT_EQ(finder->GetPath(), nullptr);
    finder->SetTarget({1, 0, 2});
    PathList first = finder->GetPath();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, PathPoints{glm::vec3(1, 0, 2)});
    finder->SetTarget({1, 0, 2.000001f});  // equal within the engine's vector tolerance
    EXPECT_EQ(finder->GetPath(), first);
    finder->SetTarget({1, 0, 3});
    PathList moved = finder->GetPath();
    EXPECT_NE(moved, first);
    EXPECT_EQ(*moved, PathPoints{glm::vec3(1, 0, 3)});
    moved->clear();  // the follower reached the point
    // The target is unchanged, so the emptied list alone causes the new route; without that, the
    // follower would have nothing left to walk.
    finder->SetTarget({1, 0, 3});
    EXPECT_NE(finder->GetPath(), moved);
    EXPECT_EQ(finder->GetPath()->size(), 1u);
    EXPECT_EQ(finder->CanReach(), Reach::Unknown);
}

// Flat land boxes (top at y = 0, on "Pathfinding") under one navigation surface.
struct BoxIslands : ::testing::Test {
    engine::Engine engine;
    engine::NavMeshSurface* surface = nullptr;

    // The surface covers x from 0 to 40, z from 0 to 10 and heights from -2 to 2, which takes in
    // the tops of the land boxes at 0.
    BoxIslands() {
        engine::GameObject* go = engine.CreateGameObject("Surface");
        go->SetActive(false);
        surface = go->AddComponent<engine::NavMeshSurface>();
        surface->center = {20, 0, 5};
        surface->size = {40, 4, 10};
        surface->layerMask = engine::Layers::GetMask({"Pathfinding"});
        go->SetActive(true);
    }
    // Spans the full depth of the surface, so a gap in x between two boxes can't be walked around.
    void Land(float minX, float maxX) {
        engine::GameObject* box = engine.CreateGameObject("Land");
        box->SetActive(false);  // the shape is built from the fields when it is enabled
        box->layer = engine::Layers::NameToLayer("Pathfinding");
        box->transform()->SetPosition({(minX + maxX) / 2, -0.5f, 5});
        box->AddComponent<engine::BoxCollider>()->size = {maxX - minX, 1, 10};
        box->SetActive(true);
    }
    PathFinderNavMesh* Finder(glm::vec3 at) {
        engine::GameObject* go = engine.CreateGameObject("Enemy");
        go->transform()->SetPosition(at);
        auto* finder = go->AddComponent<PathFinderNavMesh>();
        engine.Tick();  // Start: the "Walkable" mask
        return finder;
    }
};

// Before a target is set the state is Unknown. The end is compared with a tolerance of 0.2, since
// the mesh may place it slightly off the exact point.
TEST_F(BoxIslands, ACompleteRouteCanReachAndEndsAtTheTarget) {
    Land(0, 40);
    surface->BuildNavMesh();
    PathFinderNavMesh* finder = Finder({2, 0, 5});
    EXPECT_EQ(finder->navMeshSolidAreaMask, int32_t(engine::NavMesh::AreaToMask(0)));
    EXPECT_EQ(finder->CanReach(), Reach::Unknown);
    finder->SetTarget({35, 0, 5});
    EXPECT_EQ(finder->CanReach(), Reach::CanReach);
    ASSERT_FALSE(finder->GetPath()->empty());
    EXPECT_NEAR(glm::distance(finder->GetPath()->back(), glm::vec3(35, 0, 5)), 0, 0.2f);
}

// The gap from 20 to 25 splits the land, so the route ends at the near shore. An untrimmed path
// between the same points serves as the reference: if it ends near x = 20, the finder's ends near
// 15.
TEST_F(BoxIslands, APartialRouteCannotReachAndIsCutFiveUnitsShortOfItsEnd) {
    Land(0, 20);
    Land(25, 40);
    surface->BuildNavMesh();
    PathFinderNavMesh* finder = Finder({2, 0, 5});
    engine::NavPath untrimmed;
    ASSERT_TRUE(engine.Get<engine::NavMesh>().CalculatePath({2, 0, 5}, {35, 0, 5}, 1, untrimmed));
    ASSERT_EQ(untrimmed.status, engine::NavPathStatus::Partial);
    finder->SetTarget({35, 0, 5});
    EXPECT_EQ(finder->CanReach(), Reach::CannotReach);
    ASSERT_FALSE(finder->GetPath()->empty());
    // A straight route along x: its end moves back by the trim length.
    EXPECT_NEAR(finder->GetPath()->back().x, untrimmed.corners.back().x - 5, 1e-3);
    // Unlike the direct finder, this one replaces its list even when the target is the same.
    PathList before = finder->GetPath();
    finder->SetTarget({35, 0, 5});
    EXPECT_NE(finder->GetPath(), before);  // every call makes a new list
}

// From x = 2 the shore at 6 is at most 4 away, less than the trim of 5, so nothing remains. The
// list is empty but still present.
TEST_F(BoxIslands, APartialRouteShorterThanTheTrimEndsEmpty) {
    Land(0, 6);
    Land(25, 40);
    surface->BuildNavMesh();
    PathFinderNavMesh* finder = Finder({2, 0, 5});
    finder->SetTarget({35, 0, 5});
    EXPECT_EQ(finder->CanReach(), Reach::CannotReach);
    EXPECT_TRUE(finder->GetPath()->empty());
}

// With the start off the mesh there is not even a partial route. The target itself is then the
// single point, untrimmed, and the state still says it cannot be reached, so callers must not
// infer reachability from a non-empty list.
TEST_F(BoxIslands, NoRouteAtAllLeavesTheStraightFallback) {
    Land(0, 40);
    surface->BuildNavMesh();
    PathFinderNavMesh* finder = Finder({2, 30, 50});  // far off the mesh
    finder->SetTarget({35, 0, 5});
    EXPECT_EQ(finder->CanReach(), Reach::CannotReach);
    EXPECT_EQ(*finder->GetPath(), PathPoints{glm::vec3(35, 0, 5)});
}

}  // namespace
