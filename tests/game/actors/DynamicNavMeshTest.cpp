#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "game/actors/DynamicNavMesh.h"
#include "game/ground/IsDirtyChecker.h"

namespace {

// Land boxes (top at y = 0) under a navigation surface, rebuilt by a DynamicNavMesh that
// watches a change flag. Frames are 1/64 s of game time, so that times add up exactly.
struct DynamicNavMeshFixture : ::testing::Test {
    static constexpr float kFrame = 1.0f / 64;
    engine::Engine engine;
    engine::NavMeshSurface* surface = nullptr;
    IsDirtyChecker* checker = nullptr;
    DynamicNavMesh* dynamic = nullptr;
    std::vector<double> notified;  // game times of OnUpdateNavMesh
    engine::LogCapture log;

    DynamicNavMeshFixture() {
        engine::GameObject* section = engine.CreateGameObject("Section");
        section->SetActive(false);
        surface = section->AddComponent<engine::NavMeshSurface>();
        surface->center = {15, 0, 5};
        surface->size = {30, 4, 10};
        surface->layerMask = engine::Layers::GetMask({"Pathfinding"});
        dynamic = section->AddComponent<DynamicNavMesh>();
        dynamic->navMesh = surface;
        checker = engine.CreateGameObject("Ground")->AddComponent<IsDirtyChecker>();
        dynamic->paintableDirtyChecker = checker;
        dynamic->OnUpdateNavMesh.Add([this] { notified.push_back(engine.Time().time); });
        Land(0, 12);
        Land(18, 30);
        section->SetActive(true);
    }

    engine::GameObject* Land(float minX, float maxX) {
        engine::GameObject* box = engine.CreateGameObject("Land");
        box->SetActive(false);
        box->layer = engine::Layers::NameToLayer("Pathfinding");
        box->transform()->SetPosition({(minX + maxX) / 2, -0.5f, 5});
        box->AddComponent<engine::BoxCollider>()->size = {maxX - minX, 1, 10};
        box->SetActive(true);
        return box;
    }

    engine::NavPathStatus Across() {
        engine::NavPath path;
        engine.Get<engine::NavMesh>().CalculatePath({2, 0, 5}, {28, 0, 5}, engine::NavMesh::AreaToMask(0),
                                                    path);
        return path.status;
    }

    void Frame() { engine.Tick(kFrame); }

    // Two strokes a frame apart, with swaps two frames after their start: a bridge drawn,
    // then erased while the worker still builds the first rebuild. Their rebuilds' handles.
    std::pair<engine::NavMeshUpdateOperation, engine::NavMeshUpdateOperation> TwoRebuildsInFlight() {
        engine.Get<engine::NavMesh>().swapAfterFrames = 2;
        Frame();
        engine::GameObject* bridge = Land(11, 19);
        checker->isDirty = true;
        Frame();
        engine::NavMeshUpdateOperation first = surface->LastUpdate();
        engine.DestroyImmediate(bridge);
        checker->isDirty = true;
        Frame();
        return {first, surface->LastUpdate()};
    }

    // Frames until `done` holds, giving the navigation worker real time to finish.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
};

TEST_F(DynamicNavMeshFixture, BuildsInFullBeforeItsFirstFrameAndRebuildsAtTheIntervalWithoutStrokes) {
    Frame();
    EXPECT_EQ(Across(), engine::NavPathStatus::Partial);
    EXPECT_FLOAT_EQ(dynamic->timeStartLastUpdate, kFrame);
    std::vector<float> starts;
    float last = dynamic->timeStartLastUpdate;
    for (int i = 0; i < 64 * 7; ++i) {
        Frame();
        if (dynamic->timeStartLastUpdate != last) starts.push_back(last = dynamic->timeStartLastUpdate);
    }
    // Each start is the first frame more than 2 s after the previous one.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_FLOAT_EQ(starts[0], kFrame * 130);
    EXPECT_FLOAT_EQ(starts[1], kFrame * 259);
    EXPECT_FLOAT_EQ(starts[2], kFrame * 388);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "frames: "), 3);
    // The notification also waits for the worker's tiles, which needs real time: these frames
    // took next to none.
    ASSERT_TRUE(FramesUntil([&] { return !notified.empty(); }));
    EXPECT_GE(notified[0], starts[0] + DynamicNavMesh::kNotifyDelay - 1e-6);
}

// A section created during play builds on the worker: nothing is built in its first
// frame, the full build goes in effect on the fixed frame for full builds, and listeners
// hear of it as of any rebuild.
TEST_F(DynamicNavMeshFixture, AFirstBuildOnTheWorkerGoesInEffectOnItsFixedFrameAndIsAnnounced) {
    engine::NavMesh& nav = engine.Get<engine::NavMesh>();
    nav.swapAfterFrames = 1;
    nav.fullBuildSwapAfterFrames = 4;
    dynamic->BuildFirstOnWorker();
    Frame();
    const engine::NavMeshData& data = surface->navMeshData();
    EXPECT_TRUE(data.IsUpdating() && data.IsFullUpdate());
    EXPECT_FALSE(data.HasMesh());
    int frames = 1;
    while (!data.HasMesh() && frames < 10) Frame(), ++frames;
    ASSERT_TRUE(data.HasMesh());
    EXPECT_TRUE(data.LastUpdate().full);
    EXPECT_EQ(data.LastUpdate().frames, 4);
    EXPECT_EQ(Across(), engine::NavPathStatus::Partial);
    EXPECT_TRUE(notified.empty());
    ASSERT_TRUE(FramesUntil([&] { return !notified.empty(); }));
    EXPECT_EQ(notified.size(), 1u);
}

// The rebuild's steps run back to back: the worker has the stroke's ground in the frame
// of the finger up, its tiles are in effect from the next frame start, and listeners hear
// of them a tenth of a second of game time after that.
TEST_F(DynamicNavMeshFixture, AStrokeIsInEffectTheFrameAfterItAndListenersHearOfItATenthOfASecondLater) {
    engine.Get<engine::NavMesh>().swapAfterFrames = 1;
    Frame();
    Land(11, 19);
    checker->isDirty = true;  // as the player's finger up does, before this frame's Update
    Frame();
    EXPECT_FLOAT_EQ(dynamic->timeStartLastUpdate, 2 * kFrame);
    EXPECT_FALSE(checker->isDirty);  // the flag lasts for its frame only
    ASSERT_TRUE(surface->LastUpdate());
    EXPECT_FALSE(dynamic->rebuildRoutine);  // the surface's update routine has ended
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "frames: 0"), 1);
    EXPECT_EQ(Across(), engine::NavPathStatus::Partial);

    Frame();
    EXPECT_TRUE(surface->LastUpdate().wasApplied());
    EXPECT_EQ(Across(), engine::NavPathStatus::Complete);
    const double inEffect = engine.Time().time;
    for (int i = 0; i < 16 && notified.empty(); ++i) Frame();
    ASSERT_EQ(notified.size(), 1u);
    EXPECT_GE(notified[0], inEffect + DynamicNavMesh::kNotifyDelay - 1e-6);
    EXPECT_LT(notified[0], inEffect + DynamicNavMesh::kNotifyDelay + kFrame);
}

// Nothing of a stroke waits for the next interval: one that ends while the worker still
// builds the previous rebuild starts its own, which goes in effect right after.
TEST_F(DynamicNavMeshFixture, AStrokeEndingWhileTheWorkerBuildsIsInEffectRightAfterThePreviousRebuild) {
    const auto [first, second] = TwoRebuildsInFlight();
    EXPECT_FLOAT_EQ(dynamic->timeStartLastUpdate, 3 * kFrame);
    EXPECT_FALSE(first.isDone());
    Frame();  // the first is in effect; the second starts on the worker
    EXPECT_TRUE(first.wasApplied());
    EXPECT_EQ(Across(), engine::NavPathStatus::Complete);
    Frame();
    EXPECT_FALSE(second.isDone());
    Frame();
    EXPECT_TRUE(second.wasApplied());
    EXPECT_EQ(Across(), engine::NavPathStatus::Partial);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "frames: "), 2);
}

// Rebuilds in flight side by side are each announced once, in the order they started, a
// tenth of a second after their own tiles are in effect; deactivating the section drops
// the announcements still to come, and rebuilds after it are announced again.
TEST_F(DynamicNavMeshFixture, EachRebuildInFlightIsAnnouncedOnceAfterItsOwnTilesAndDeactivatingDropsThem) {
    const auto [first, second] = TwoRebuildsInFlight();
    double firstInEffect = -1, secondInEffect = -1;
    for (int i = 0; i < 32 && notified.size() < 2; ++i) {
        Frame();
        if (firstInEffect < 0 && first.wasApplied()) firstInEffect = engine.Time().time;
        if (secondInEffect < 0 && second.wasApplied()) secondInEffect = engine.Time().time;
    }
    ASSERT_EQ(notified.size(), 2u);
    ASSERT_LT(firstInEffect, secondInEffect);
    const double delay = DynamicNavMesh::kNotifyDelay;
    EXPECT_GE(notified[0], firstInEffect + delay - 1e-6);
    EXPECT_LT(notified[0], firstInEffect + delay + kFrame);
    EXPECT_GE(notified[1], secondInEffect + delay - 1e-6);
    EXPECT_LT(notified[1], secondInEffect + delay + kFrame);

    checker->isDirty = true;
    Frame();
    engine::GameObject* section = surface->gameObject();
    section->SetActive(false);
    for (int i = 0; i < 16; ++i) Frame();
    section->SetActive(true);
    for (int i = 0; i < 32; ++i) Frame();
    EXPECT_EQ(notified.size(), 2u);  // the rebuild cut short by the deactivation
    checker->isDirty = true;
    for (int i = 0; i < 32 && notified.size() < 3; ++i) Frame();
    EXPECT_EQ(notified.size(), 3u);
}

TEST_F(DynamicNavMeshFixture, AtTimeScaleZeroOnlyStrokesRebuildAndTheNotificationWaitsForTimeToRun) {
    Frame();
    engine.SetTimeScale(0);
    for (int i = 0; i < 64 * 3; ++i) Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "frames: "), 0);  // no interval rebuild
    Land(11, 19);
    checker->isDirty = true;
    Frame();
    ASSERT_TRUE(FramesUntil([&] { return log.Count(engine::LogLevel::Info, "frames: ") == 1; }));
    ASSERT_TRUE(FramesUntil([&] { return Across() == engine::NavPathStatus::Complete; }));
    for (int i = 0; i < 64; ++i) Frame();
    EXPECT_TRUE(notified.empty());
    engine.SetTimeScale(1);
    const double resumed = engine.Time().time;
    ASSERT_TRUE(FramesUntil([&] { return !notified.empty(); }, 64));
    EXPECT_GE(notified[0], resumed + DynamicNavMesh::kNotifyDelay - 1e-6);
}

TEST_F(DynamicNavMeshFixture, ARebuildCutShortByDestroyingTheSectionNotifiesNobody) {
    Frame();
    checker->isDirty = true;
    Frame();
    ASSERT_TRUE(surface->LastUpdate());
    engine.Destroy(surface->gameObject());
    for (int i = 0; i < 64; ++i) Frame();
    EXPECT_TRUE(notified.empty());
}

}  // namespace
