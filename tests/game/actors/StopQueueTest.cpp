/*
 * Fills a StopQueue with predicates bound to components and checks when it reports a stop. The
 * walk asks the entries in the order they were added, drops those whose object has been destroyed,
 * and ends at the first true one. An empty queue therefore does not stop.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/actors/StopQueue.h"

namespace {

// A stop condition that counts how often it is asked.
struct Gate final : engine::Component {
    bool closed = false;
    int asked = 0;
    bool IsClosed() {
        ++asked;
        return closed;
    }
    // A second operation on the same object, for showing that removal compares the operation as
    // well as the object. It leaves the counter alone.
    bool IsOpen() { return !closed; }
    template <class R>
    static void Reflect(R&) {}
};

struct StopQueueFixture : ::testing::Test {
    engine::Engine engine;
    // The initializer uses the engine, so the engine must stay declared above it: members are
    // initialised in declaration order.
    StopQueue* queue = engine.CreateGameObject("Runner")->AddComponent<StopQueue>();
    Gate* Make(bool closed) {
        Gate* g = engine.CreateGameObject("Gate")->AddComponent<Gate>();
        g->closed = closed;
        return g;
    }
    // Makes a new predicate at each call. One built later for the same gate equals the earlier
    // one, which is what lets a test remove an entry without keeping it.
    static StopQueue::Predicate Closed(Gate* g) { return StopQueue::Predicate::Bind(g, &Gate::IsClosed); }
};

TEST_F(StopQueueFixture, EmptyIsNeverStoppedAndOneTruePredicateStopsWhateverElseIsThere) {
    EXPECT_FALSE(queue->IsStopped());
    for (int i = 0; i < 3; ++i) queue->AddStop(Closed(Make(false)));
    EXPECT_FALSE(queue->IsStopped());
    queue->AddStop(Closed(Make(true)));
    queue->AddStop(Closed(Make(false)));
    EXPECT_TRUE(queue->IsStopped());
}

TEST_F(StopQueueFixture, TheWalkEndsAtTheFirstTruePredicate) {
    Gate* before = Make(false);
    Gate* holding = Make(true);
    Gate* after = Make(true);
    queue->AddStop(Closed(before));
    queue->AddStop(Closed(holding));
    queue->AddStop(Closed(after));
    EXPECT_TRUE(queue->IsStopped());
    EXPECT_EQ(before->asked, 1);
    EXPECT_EQ(holding->asked, 1);
    EXPECT_EQ(after->asked, 0);
}

TEST_F(StopQueueFixture, RemovalMatchesTheSameOperationOfTheSameObjectOneEntryAtATime) {
    Gate* g = Make(true);
    Gate* other = Make(true);
    queue->AddStop(Closed(g));
    // Duplicates are kept as separate entries, so it takes two removals before the queue stops
    // holding.
    queue->AddStop(Closed(g));
    queue->RemoveStop(Closed(other));                                 // never added
    queue->RemoveStop(StopQueue::Predicate::Bind(g, &Gate::IsOpen));  // same object, other operation
    queue->RemoveStop(StopQueue::Predicate([] { return true; }));     // a plain function equals nothing
    EXPECT_EQ(queue->stoppers.size(), 2u);
    queue->RemoveStop(Closed(g));
    EXPECT_TRUE(queue->IsStopped());
    queue->RemoveStop(Closed(g));
    EXPECT_FALSE(queue->IsStopped());
    EXPECT_TRUE(queue->stoppers.empty());
}

TEST_F(StopQueueFixture, EntriesOfDestroyedObjectsAreDroppedAndTheWalkGoesOn) {
    // Closed when it is destroyed, so the queue would still report a stop if this entry counted.
    Gate* gone = Make(true);
    Gate* open = Make(false);
    queue->AddStop(Closed(gone));
    queue->AddStop(Closed(open));
    engine.DestroyImmediate(gone->gameObject());
    EXPECT_FALSE(queue->IsStopped());
    EXPECT_EQ(open->asked, 1);
    EXPECT_EQ(queue->stoppers.size(), 1u);
}

TEST_F(StopQueueFixture, QueuesNestThroughIsStopped) {
    StopQueue* gates = engine.CreateGameObject("Gates")->AddComponent<StopQueue>();
    // A whole queue serves as a single entry of another. Its answer is worked out at each
    // question, so gates added, closed or opened later take effect without touching the outer
    // queue.
    queue->AddStop(StopQueue::Predicate::Bind(gates, &StopQueue::IsStopped));
    EXPECT_FALSE(queue->IsStopped());
    Gate* g = Make(true);
    gates->AddStop(Closed(g));
    EXPECT_TRUE(queue->IsStopped());
    g->closed = false;
    EXPECT_FALSE(queue->IsStopped());
}

}  // namespace
