#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/ground/TileWorkers.h"

namespace {

// Every item of every batch runs exactly once, and the batch is over when Run returns,
// whatever the number of workers and items (including batches back to back); a batch too
// small to share runs on the caller alone, so its frame never waits for another thread.
TEST(TileWorkers, RunsEachItemOnceAndReturnsWhenAllAreDone) {
    for (int threads : {0, 1, 3}) {
        TileWorkers workers(threads);
        std::vector<std::atomic<int>> runs(40);
        std::atomic<int> otherThreads{0};
        const std::thread::id caller = std::this_thread::get_id();
        for (int batch = 0; batch < 300; ++batch) {
            const int count = batch % 41;
            for (auto& r : runs) r = 0;
            otherThreads = 0;
            auto task = [&](int i) {
                if (std::this_thread::get_id() != caller) ++otherThreads;
                ++runs[i];
            };
            workers.For(count, task);
            int wrong = 0;
            for (int i = 0; i < 40; ++i) wrong += runs[i] != (i < count ? 1 : 0);
            ASSERT_EQ(wrong, 0) << threads << " workers, batch " << batch << " of " << count;
            if (threads == 0 || count < TileWorkers::kMinParallelItems)
                ASSERT_EQ(otherThreads, 0) << threads << " workers ran part of a batch of " << count;
        }
    }
}

}  // namespace
