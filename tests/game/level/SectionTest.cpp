/*
 * Exercises making one level section ready for play and starting a level around it. A template
 * built from data is instantiated, Setup is called on the copy with the shared tuning, and the
 * checks then look at the runners, enemies, win zone, ground and navigation mesh which that single
 * call ties together. Further tests load a saved ground over a painted one, and call the Test
 * command first without an application shell and then inside a started scene.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/actors/EnemySpawn.h"
#include "game/actors/RunnerAllySpawn.h"
#include "game/gates/IslandSpawn.h"
#include "game/ground/IsDirtyChecker.h"
#include "game/ground/LoadOnStart.h"
#include "game/ground/Paintable.h"
#include "game/level/CoreController.h"
#include "game/level/SectionWorld.h"
#include "game/level/WinZone.h"
#include "game/support/ShellScene.h"

namespace {

// The SectionWorld constructor builds the template and returns early with prototype still null
// when the data cannot be built, so each test on this fixture asserts on prototype before using
// it.
struct SectionSetup : ::testing::Test, game_test::SectionWorld {
    // The copy goes under root, the object that carries the CoreDefProvider. Tests alter the copy,
    // so the template stays as it was built.
    Section* Make() { return engine.Instantiate(prototype, root->transform()); }
    // A missing tile counts as not painted. Painted means alpha 255 at each vertex, the value the
    // snapshot gives to all its (n + 1) × (n + 1) vertices.
    static bool AllPainted(const Paintable* tile) {
        return tile && std::all_of(tile->VertColors().begin(), tile->VertColors().end(),
                                   [](const engine::Color32& c) { return c.a == 255; });
    }
};

TEST_F(SectionSetup, RunnersStartOnTheGroundPlaneAtActiveSpawnPointsFacingBackAndTheGoalGetsTheWinZone) {
    ASSERT_NE(prototype, nullptr) << (errors.empty() ? "" : errors.front());
    engine::LogCapture log;
    Section* section = Make();
    // No frame runs between Setup and the checks, so everything below must already hold when the
    // call returns.
    section->Setup(&def);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, ""), 0);

    // Passing true takes in inactive objects too, so a count of one also rules out a runner that
    // was made but left switched off.
    std::vector<RunnerAlly*> runners = section->gameObject()->GetComponentsInChildren<RunnerAlly>(true);
    ASSERT_EQ(runners.size(), 1u) << "the inactive spawn point makes none";
    RunnerAlly* runner = runners[0];
    const glm::vec3 at = runner->transform()->position();
    EXPECT_EQ(at, glm::vec3(2, 0, 5));  // the spawn point stands at height 3
    // The path leads towards +z, from z = 12 to z = 30, so a runner facing -z has its back to the
    // goal.
    EXPECT_NEAR(glm::dot(runner->transform()->forward(), glm::vec3(0, 0, -1)), 1, 1e-5);
    EXPECT_EQ(runner->transform()->parent(), section->transform());
    std::vector<RunnerAllySpawn*> spawns =
        section->gameObject()->GetComponentsInChildren<RunnerAllySpawn>(true);
    ASSERT_EQ(spawns.size(), 2u);
    // The spawn points come in the order of the template's children: the active "Spawn" first,
    // then the inactive "Unused", whose reference must stay empty.
    EXPECT_EQ(spawns[0]->allyInstance.Get(), runner);
    EXPECT_EQ(spawns[1]->allyInstance.Get(), nullptr);

    engine::Transform* goal = section->Goal();
    // Matches the x of the goal at (4, 0, 30). The other path point has x = 2 and the start x = 3,
    // so neither could be taken for it.
    EXPECT_FLOAT_EQ(section->offsetX, 4);
    WinZone* zone = goal->gameObject()->GetComponentInChildren<WinZone>();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->transform()->parent(), goal);
    EXPECT_EQ(zone->transform()->localPosition(),
              def.winZonePrefab->localPosition());  // the template's own placement, about the goal

    // The ground is prepared before the pre-drawn land goes onto it; the navigation mesh
    // watches the ground's change flag; the logic has its runners and hears rebuilds.
    EXPECT_EQ(section->dynamicNavMesh->paintableDirtyChecker.Get(),
              section->paintable->GetComponent<IsDirtyChecker>());
    // The snapshot's only tile is (0, 0), so finding it fully painted shows that the saved land
    // was loaded during Setup.
    EXPECT_TRUE(AllPainted(section->paintable->FindTile({0, 0})));
    EXPECT_EQ(section->runnersAllyLogic->mainRunner.Get(), runner);
    EXPECT_EQ(section->dynamicNavMesh->OnUpdateNavMesh.Count(), 1u);
    EXPECT_EQ(runner->followPoints->stopQueue->stoppers.size(), 1u);  // the gates' queue

    // Enemies hunt this section's runners from their spawn points; islands watch its ground.
    std::vector<EnemySpawn*> enemySpawns = section->gameObject()->GetComponentsInChildren<EnemySpawn>(true);
    ASSERT_EQ(enemySpawns.size(), 2u);
    // In template order, "Hunter" names no enemy and gets the tuning's default, while "Sprinter"
    // forces its own template.
    const char* expectedTemplate[] = {"Enemy", "EnemyDirect"};
    for (size_t i = 0; i < 2; ++i) {
        Enemy* enemy = enemySpawns[i]->enemyInstance.Get();
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->gameObject()->name, expectedTemplate[i]);
        EXPECT_EQ(enemy->transform()->parent(), section->transform());
        const glm::vec3 spawnAt = enemySpawns[i]->transform()->position();
        // Only the height is dropped: the spawn point at (6, 2, 20) gives an enemy at (6, 0, 20).
        EXPECT_EQ(enemy->transform()->position(), glm::vec3(spawnAt.x, 0, spawnAt.z));
        EXPECT_EQ(enemy->targetsList.Get(), section->runnersAllyLogic.Get());
    }
    IslandSpawn* island = section->gameObject()->GetComponentInChildren<IslandSpawn>();
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->paintableDirtyChecker.Get(), section->paintable->GetComponent<IsDirtyChecker>());
    EXPECT_EQ(island->runnersAllyLogic.Get(), section->runnersAllyLogic.Get());
}

TEST_F(SectionSetup, ASectionWithoutAPathIsReportedAndLeftAsItIs) {
    ASSERT_NE(prototype, nullptr);
    Section* section = Make();
    section->path.clear();
    // Capturing starts after Make, so the one expected error can only come from Setup.
    engine::LogCapture log;
    section->Setup(&def);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the path has no last point"), 1);
    EXPECT_TRUE(section->gameObject()->GetComponentsInChildren<RunnerAlly>(true).empty());
    // Without a goal Setup must stop before its side effects: no runner is made and nobody listens
    // for navigation mesh updates, where a complete Setup leaves one listener.
    EXPECT_EQ(section->dynamicNavMesh->OnUpdateNavMesh.Count(), 0u);
}

TEST_F(SectionSetup, LoadOnStartReplacesWhateverTheGroundHeldWithTheSnapshot) {
    ASSERT_NE(prototype, nullptr);
    Section* section = Make();
    PaintableTiled* ground = section->paintable.Get();
    engine.Tick();
    // The ground is set up directly and Section::Setup is not called, so the snapshot is not yet
    // on it when the test paints.
    ground->Setup();
    ground->ApplyPaint({25, 0, 25}, 2, {0, 0, 0, 1});  // land on tile (2, 2)
    ground->ApplyPendingChanges();
    // Without this check the later null result for the same tile would prove nothing, as the tile
    // might never have existed.
    ASSERT_NE(ground->FindTile({2, 2}), nullptr);

    engine::GameObject* viewer = engine.CreateGameObject("Viewer");
    // The object stays inactive until its saver is assigned, so the component cannot start without
    // a snapshot source.
    viewer->SetActive(false);
    viewer->AddComponent<LoadOnStart>()->saver = section->savedGround;
    viewer->SetActive(true);
    engine.Tick();
    // Tile (2, 2) is absent from the snapshot, so its disappearance shows that loading replaces
    // the land instead of merging with it.
    EXPECT_EQ(ground->FindTile({2, 2}), nullptr);
    EXPECT_TRUE(AllPainted(ground->FindTile({0, 0})));
}

TEST_F(SectionSetup, TheTestCommandDoesNothingWithoutAnApplicationShell) {
    ASSERT_NE(prototype, nullptr);
    engine::GameObject* game = engine.CreateGameObject("CoreGame", root->transform());
    game->SetActive(false);
    CoreController* core = game->AddComponent<CoreController>();
    core->def = &def;
    game->SetActive(true);
    // Called on the template itself, since a forced level is a list of templates and not of
    // instances.
    prototype->Test();
    EXPECT_TRUE(core->debugForcedLevel.empty());
}

using SectionTestCommand = shell_testing::ShellTest;

TEST_F(SectionTestCommand, RestartsTheLevelWithTheTestedSectionBetweenTheInitialAndFinalOnes) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    Section* tested = GetEngine().GetAssets().LoadTemplate<Section>("testdata/sections/hard_a.json");
    ASSERT_NE(tested, nullptr);
    tested->Test();
    EXPECT_EQ(Core().debugForcedLevel, SectionList{tested});
    EXPECT_TRUE(app->needRestart);
    // Test only records the forced level and raises needRestart; one frame is then enough for the
    // new level to be built and in play.
    GetEngine().RunFrames(1);
    const SectionList& level = Core().CurrentLevelPrefabs();
    EXPECT_NE(std::find(level.begin(), level.end(), engine::Ref<Section>(tested)), level.end());
    EXPECT_EQ(Core().GameStateMachine.CurrentState(), &Core().GS_STARTED);
}

}  // namespace
