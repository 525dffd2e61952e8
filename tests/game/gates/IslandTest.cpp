#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Assets.h"
#include "game/actors/FollowPoints.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/RunnerAlly.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/actors/StopQueue.h"
#include "game/gates/IslandSpawn.h"
#include "game/gates/PlayedField.h"
#include "game/gates/TriggerStopForIslandDrawn.h"
#include "game/level/InputController.h"

namespace {

using game_test::PaintWorld;

// The played paint field with a main runner on a disc of land at (2, 5) and an island
// from its template in the water at (22, 5). Its sample ring reaches 5.5 from its centre.
struct IslandScene : game_test::PlayedField {
    RunnerAlly* main = nullptr;
    IslandSpawn* island = nullptr;
    int spawned = 0;         // DidSpawn calls
    double revealedAt = -1;  // game time of the first frame with hasSpawned
    double spawnedAt = -1;   // game time of the first DidSpawn

    static constexpr glm::vec3 kIsland{22, 0, 5};

    IslandScene() : PlayedField({2, 0, -2}) {
        engine::Engine& e = world.engine;
        world.PaintDisc(2, 5, 4);
        main = Runner({2, 0, 5});

        island = e.Instantiate(e.GetAssets().LoadTemplate<IslandSpawn>("templates/island.json"),
                               world.section->transform());
        island->transform()->SetPosition(kIsland);
        island->Setup(world.dirty, logic);
        island->DidSpawn.Add([this] {
            if (spawned++ == 0) spawnedAt = world.engine.Time().time;
        });
        world.StartNavigation();
        Frame();
        logic->Setup();  // the only runner leads; re-plans follow the mesh's rebuilds
    }

    void Frame() {
        world.engine.Tick();
        if (island->hasSpawned && revealedAt < 0) revealedAt = world.engine.Time().time;
    }
    // Frames until `done` holds (false after maxFrames), giving the navigation worker time.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    // A stroke zigzagging over the square of `half` around (x, z), in rows 2 apart, one
    // point every 0.05 s of real time; the finger lifts at `liftAt` seconds after the start.
    int Stroke(glm::vec2 c, float half, double liftAt = -1) {
        engine::ScriptedInput script;
        double t = 0;
        bool right = true;
        script.Begin(t, world.Screen(c.x - half, c.y - half));
        for (float z = c.y - half; z <= c.y + half + 1e-3f; z += 2, right = !right)
            for (int k = 0; k <= 8; ++k) {
                const float x = c.x - half + 2 * half * (right ? k : 8 - k) / 8.0f;
                script.Move(t += 0.05, world.Screen(x, z));
            }
        script.End(liftAt < 0 ? t + 0.05 : liftAt);
        return world.engine.Get<engine::Input>().Play(script);
    }
    bool Playing(int handle) { return world.engine.Get<engine::Input>().IsPlaying(handle); }

    std::vector<RunnerAlly*> IslandRunners() const {
        std::vector<RunnerAlly*> out;
        for (const auto& at : island->spawns)
            for (RunnerAlly* r : at->gameObject()->GetComponentsInChildren<RunnerAlly>()) out.push_back(r);
        return out;
    }
    static bool Contains(const std::vector<engine::Ref<RunnerAlly>>& list, const RunnerAlly* r) {
        for (const auto& x : list)
            if (x.Get() == r) return true;
        return false;
    }
};

TEST(Island, ItIsRevealedOnlyWhenAStrokeEndsOverItsRingOnceWithItsRunnersThreeTenthsOfASecondLater) {
    IslandScene s;
    EXPECT_EQ(s.island->allyCount->text, "+3");
    EXPECT_FALSE(s.island->CheckPositions());

    // The finger stays down well after the ring is covered.
    const int handle = s.Stroke({22, 5}, 7, 8.0);
    bool coveredWhileDown = false;
    while (s.Playing(handle)) {
        s.Frame();
        if (s.Playing(handle)) {
            coveredWhileDown = coveredWhileDown || s.island->CheckPositions();
            ASSERT_FALSE(s.island->hasSpawned) << "revealed while the finger was down";
        }
    }
    EXPECT_TRUE(coveredWhileDown);
    ASSERT_TRUE(s.FramesUntil([&] { return s.island->hasSpawned; }, 2));  // the lift's frame
    EXPECT_TRUE(s.island->anim->GetBool("IsVisible"));
    EXPECT_TRUE(s.IslandRunners().empty());
    EXPECT_EQ(s.world.engine.Time().timeScale, 1);

    ASSERT_TRUE(s.FramesUntil([&] { return s.spawned > 0; }));
    const double frame = s.world.engine.Options().headlessFrameDuration;
    EXPECT_GE(s.spawnedAt - s.revealedAt, IslandSpawn::kSpawnDelay - 1e-6);
    EXPECT_LT(s.spawnedAt - s.revealedAt, IslandSpawn::kSpawnDelay + frame);
    const std::vector<RunnerAlly*> runners = s.IslandRunners();
    ASSERT_EQ(runners.size(), 3u);
    // Water lies between the island and the main runner: its runners wait.
    for (RunnerAlly* r : runners) {
        EXPECT_TRUE(IslandScene::Contains(s.logic->waitingRunners, r));
        EXPECT_FALSE(IslandScene::Contains(s.logic->followers, r));
    }

    // Erasing the island's land changes nothing any more.
    s.world.player->UnpaintMode();
    const int erase = s.Stroke({22, 5}, 7);
    ASSERT_TRUE(s.FramesUntil([&] { return !s.Playing(erase); }));
    s.FramesUntil([] { return false; }, 60);
    EXPECT_FALSE(s.island->CheckPositions());
    EXPECT_EQ(s.spawned, 1);
    EXPECT_EQ(s.IslandRunners().size(), 3u);
}

TEST(Island, OneSamplePointOverWaterKeepsItHiddenAndPlacesWithoutTilesDoNotCount) {
    struct Case {
        const char* name;
        bool paint;    // land over the whole ring
        int wetIndex;  // a sample point erased again (-1: none)
        bool expected;
    };
    const Case cases[] = {
        {"all on land", true, -1, true},
        {"one point over water", true, 4, false},
        {"no tile under any point", false, -1, true},
    };
    for (const Case& c : cases) {
        IslandScene s;
        s.world.paintableDef.bridgeWidthSmooth = 0.1f;  // so that one erased dab wets one point only
        if (c.paint) s.world.PaintDisc(IslandScene::kIsland.x, IslandScene::kIsland.z, 8);
        if (!c.paint) s.island->transform()->SetPosition({22, 0, 40});  // no ground was ever painted there
        PositionsDef* ring = s.island->positionsToCheckCircle.Get();
        const glm::vec3 at = s.island->transform()->position();
        if (c.wetIndex >= 0) {
            s.world.ground->ApplyPaint(at + ring->GetLocalPositionIndex(c.wetIndex), 0.5f,
                                       Player::kUnpaintColor);
            s.world.ground->ApplyPendingChanges();
        }
        s.Frame();  // the tiles' colliders follow their meshes
        int wet = 0;
        engine::RaycastHit hit;
        const uint32_t mask = uint32_t(s.island->maskGroundToPaint);
        for (int i = 0; i < s.island->count->forceCount; ++i)
            wet +=
                GroundTypeDetection::GetGroundTypeBelow(s.world.engine, at + ring->GetLocalPositionIndex(i),
                                                        hit, mask) == GroundTypeDetection::Type::Water;
        EXPECT_EQ(wet, c.wetIndex >= 0 ? 1 : 0) << c.name;
        EXPECT_EQ(s.island->CheckPositions(), c.expected) << c.name;
        s.world.dirty->isDirty = true;  // as a stroke's end does
        s.Frame();
        EXPECT_EQ(s.island->hasSpawned, c.expected) << c.name;
    }
}

// The island gate, its volume across z −6..−4, in front of the main runner.
struct IslandGateScene : IslandScene {
    TriggerStopForIslandDrawn* gate = nullptr;
    engine::GameObject* hint = nullptr;

    IslandGateScene() {
        auto* original =
            world.engine.GetAssets().LoadTemplate<TriggerStopForIslandDrawn>("templates/gate_island.json");
        gate = world.engine.Instantiate(original, world.section->transform());
        gate->transform()->SetPosition({2, 0, -5});
        gate->islandToWait = island;
        hint = gate->activateWhenStopped.Get();
        Frame();
    }
    void Enter() {
        main->transform()->SetPosition({2, 0, -5});
        for (int i = 0; i < 3; ++i) Frame();
    }
    bool Held() { return main->followPoints->stopQueue->IsStopped(); }
};

TEST(IslandGate, HoldsTheMainRunnerWithItsHintUntilTheIslandsRunnersExistNotWhenItBecomesVisible) {
    IslandGateScene s;
    EXPECT_FALSE(s.hint->activeSelf());
    s.Enter();
    ASSERT_TRUE(s.Held());
    EXPECT_TRUE(s.hint->activeSelf());

    // Land from the main runner's disc out to the island, so that its runners can join.
    s.world.player->PaintMode();
    const int handle = s.Stroke({12, 5}, 11);
    ASSERT_TRUE(s.FramesUntil([&] { return s.island->hasSpawned; }));
    EXPECT_FALSE(s.Playing(handle));
    bool heldUntilRunners = true;
    while (s.spawned == 0 && s.world.engine.Time().time < s.revealedAt + 1) {
        heldUntilRunners = heldUntilRunners && s.Held() && s.hint->activeSelf();
        s.Frame();
    }
    EXPECT_TRUE(heldUntilRunners);
    EXPECT_EQ(s.spawned, 1);
    EXPECT_FALSE(s.Held());
    EXPECT_FALSE(s.hint->activeSelf());
    // Connected by land: once the mesh of that stroke is in, the runners follow.
    EXPECT_TRUE(s.FramesUntil([&] {
        for (RunnerAlly* r : s.IslandRunners())
            if (!IslandScene::Contains(s.logic->followers, r)) return false;
        return true;
    }));
}

TEST(IslandGate, AMainRunnerArrivingAfterTheRevealIsNotHeld) {
    IslandGateScene s;
    s.world.PaintDisc(IslandScene::kIsland.x, IslandScene::kIsland.z, 8);
    s.world.dirty->isDirty = true;
    s.Frame();
    ASSERT_TRUE(s.island->hasSpawned);
    ASSERT_EQ(s.spawned, 0);  // revealed, its runners not there yet
    s.Enter();
    EXPECT_FALSE(s.gate->isStopped);
    EXPECT_FALSE(s.hint->activeSelf());

    // A gate that goes leaves nothing of itself on the island.
    ASSERT_EQ(s.island->DidSpawn.Count(), 2u);  // the gate's and this test's
    s.world.engine.Destroy(s.gate->gameObject());
    s.Frame();
    EXPECT_EQ(s.island->DidSpawn.Count(), 1u);
    ASSERT_TRUE(s.FramesUntil([&] { return s.spawned > 0; }));
}

}  // namespace
