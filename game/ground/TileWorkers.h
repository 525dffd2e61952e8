#pragma once
// TileWorkers: a few threads that share a frame's per-tile work with the calling thread.
// Run hands out the items 0 … count − 1, each exactly once, and returns when all are done;
// the caller works through items too and then sleeps until the workers' last one is done.
// A batch of fewer than kMinParallelItems runs on the caller alone: a painting frame's few
// tiles cost less than waking the workers, and on a busy machine a worker preempted in the
// middle of an item would hold the caller's frame until it runs again. Items must be
// independent of one another. Starts its threads at the first Run that uses them; Run
// itself allocates nothing. One caller at a time. The workers run at the priority of the thread
// that first runs a batch (engine/platform/ThreadPriority.h): raised where the game raised
// its main thread, the usual one elsewhere.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class TileWorkers {
public:
    static constexpr int kMinParallelItems = 8;

    // threads: workers besides the caller; below 0, one less than the CPU's cores, at most 3.
    explicit TileWorkers(int threads = -1);
    ~TileWorkers();
    TileWorkers(const TileWorkers&) = delete;
    TileWorkers& operator=(const TileWorkers&) = delete;

    // Wall time the caller has spent asleep in Run waiting for workers' items, since this
    // object was made (read by the caller's thread).
    double waitedMs() const { return waitedMs_; }

    using Task = void (*)(void* context, int item);
    void Run(int count, Task task, void* context);
    template <class F>
    void For(int count, F& f) {
        Run(
            count, [](void* c, int i) { (*static_cast<F*>(c))(i); }, &f);
    }

private:
    void Start();
    void WorkerLoop(bool raise);
    // Runs items of the batch `generation` until none is left.
    void Drain(uint32_t generation, int count, Task task, void* context);

    int threads_ = 0;
    std::vector<std::thread> pool_;
    std::mutex mutex_;
    std::condition_variable wake_;      // the workers wait on it for a batch
    std::condition_variable finished_;  // the caller waits on it for the batch's last item
    bool stop_ = false;
    uint32_t generation_ = 0;  // the batch the workers should join (under mutex_)
    int count_ = 0;
    Task task_ = nullptr;
    void* context_ = nullptr;
    // (generation << 32) | next item: an item is taken by the batch it was handed out for.
    std::atomic<uint64_t> next_{0};
    std::atomic<int> done_{0};
    double waitedMs_ = 0;
};
