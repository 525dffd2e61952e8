#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/actors/PathFinderNavMesh.h"
#include "game/support/PaintWorld.h"

namespace {

using game_test::PaintWorld;

// Two pre-drawn islands with water between them; a finger paints a bridge through the
// real input path (scripted touches → input controller → core game → player → ground),
// the navigation mesh is rebuilt, and a route across becomes complete; a second stroke,
// begun on water, erases the bridge and the route is partial again.
TEST(BridgeStroke, ScriptedTouchesPaintABridgeThatTheRebuiltMeshRoutesAcrossAndErasingCutsIt) {
    PaintWorld world([](CoreDef& def, PaintableDef&) {
        def.isInputButton = false;  // the ground under the press chooses paint or erase
        def.isClampPaintX = false;
    });
    world.PaintDisc(2, 5, 3);
    world.PaintDisc(28, 5, 3);

    world.StartCoreGame();

    // Only strokes rebuild here, so that each notification is the one of the stroke before it.
    world.dynamicNavMesh->minTimeUpdate = 1e6f;
    int notifications = 0;
    world.dynamicNavMesh->OnUpdateNavMesh.Add([&] { ++notifications; });
    engine::GameObject* enemy = world.engine.CreateGameObject("Enemy");
    enemy->transform()->SetPosition({2, 0, 5});
    auto* finder = enemy->AddComponent<PathFinderNavMesh>();
    world.StartNavigation();
    world.engine.Tick();
    const glm::vec3 from(2, 0, 5), to(28, 0, 5);
    ASSERT_EQ(world.Route(from, {2, 0, 6}), engine::NavPathStatus::Complete) << "the islands are land";
    ASSERT_EQ(world.Route(from, to), engine::NavPathStatus::Partial) << "water lies between them";

    auto stroke = [&](glm::vec2 a, glm::vec2 b) {
        engine::ScriptedInput script;
        script.Begin(0, world.Screen(a.x, a.y)).Move(1.0, world.Screen(b.x, b.y)).End(1.1);
        auto& input = world.engine.Get<engine::Input>();
        const int handle = input.Play(script);
        const int before = notifications;
        EXPECT_TRUE(world.FramesUntil([&] { return !input.IsPlaying(handle); }));
        EXPECT_FLOAT_EQ(world.engine.Time().timeScale, 1);
        // The finger's lift starts a rebuild; its notification means the new mesh is in effect.
        EXPECT_TRUE(world.FramesUntil([&] { return notifications > before; }));
    };

    stroke({2, 5}, {28, 5});
    EXPECT_EQ(world.player->currentInput(), Player::CurrentInput::None);
    EXPECT_EQ(world.PaintAt(15, 5), 255);
    EXPECT_EQ(world.Route(from, to), engine::NavPathStatus::Complete);
    finder->SetTarget(to);
    EXPECT_EQ(finder->CanReach(), PathFinder::ReachableState::CanReach);

    stroke({15, -6}, {15, 16});  // begins on water: erases across the bridge
    EXPECT_EQ(world.PaintAt(15, 5), 0);
    EXPECT_EQ(world.Route(from, to), engine::NavPathStatus::Partial);
    finder->SetTarget(to);
    EXPECT_EQ(finder->CanReach(), PathFinder::ReachableState::CannotReach);
    // The route stops 5 units short of where the land ends towards the target (a straight
    // last stretch, longer than 5, from the first island onto what is left of the bridge).
    engine::NavPath partial;
    world.engine.Get<engine::NavMesh>().CalculatePath(from, to, engine::NavMesh::AreaToMask(0), partial);
    ASSERT_FALSE(finder->GetPath()->empty());
    EXPECT_NEAR(glm::distance(finder->GetPath()->back(), partial.corners.back()), 5, 1e-3);
}

}  // namespace
