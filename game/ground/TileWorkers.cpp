#include "game/ground/TileWorkers.h"

#include <algorithm>

#include "engine/platform/ThreadPriority.h"

TileWorkers::TileWorkers(int threads) {
    if (threads < 0) threads = std::min(3, static_cast<int>(std::thread::hardware_concurrency()) - 1);
    threads_ = std::max(0, threads);
}

TileWorkers::~TileWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : pool_) t.join();
}

void TileWorkers::Start() {
    // The workers serve the caller's frame, so they take its priority: raised in the game,
    // the usual one in tests and tools.
    const bool raise = engine::CurrentThreadPriority() != engine::ThreadPriority::Usual;
    pool_.reserve(threads_);
    for (int i = 0; i < threads_; ++i) pool_.emplace_back([this, raise] { WorkerLoop(raise); });
}

void TileWorkers::Drain(uint32_t generation, int count, Task task, void* context) {
    uint64_t v = next_.load(std::memory_order_relaxed);
    for (;;) {
        if (static_cast<uint32_t>(v >> 32) != generation || static_cast<int>(v & 0xffffffffu) >= count)
            return;
        if (!next_.compare_exchange_weak(v, v + 1, std::memory_order_acq_rel, std::memory_order_relaxed))
            continue;
        task(context, static_cast<int>(v & 0xffffffffu));
        // The last item of the batch wakes the caller if it sleeps in Run. Taking the lock
        // orders the wake-up after the caller's check of done_ (or before that check).
        if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == count) {
            { std::lock_guard<std::mutex> lock(mutex_); }
            finished_.notify_one();
        }
        v = next_.load(std::memory_order_relaxed);
    }
}

void TileWorkers::WorkerLoop(bool raise) {
    if (raise) engine::RaiseThreadPriority();
    uint32_t seen = 0;
    for (;;) {
        uint32_t generation;
        int count;
        Task task;
        void* context;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation = generation_;
            count = count_;
            task = task_;
            context = context_;
        }
        Drain(generation, count, task, context);
    }
}

void TileWorkers::Run(int count, Task task, void* context) {
    if (count <= 0) return;
    if (threads_ == 0 || count < kMinParallelItems) {
        for (int i = 0; i < count; ++i) task(context, i);
        return;
    }
    if (pool_.empty()) Start();
    uint32_t generation;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        generation = ++generation_;
        count_ = count;
        task_ = task;
        context_ = context;
        done_.store(0, std::memory_order_relaxed);
        next_.store(static_cast<uint64_t>(generation) << 32, std::memory_order_release);
    }
    wake_.notify_all();
    Drain(generation, count, task, context);
    // The items still running are on workers. The caller sleeps on a condition variable (a
    // futex on Linux) until the last one is done: it costs nothing while they run. A yield
    // or spin loop (std::atomic::wait starts with one) would hand the core to whatever else
    // the machine runs, and on a busy machine come back a scheduler slice late.
    if (done_.load(std::memory_order_acquire) >= count) return;
    const auto asleep = std::chrono::steady_clock::now();
    {
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [&] { return done_.load(std::memory_order_acquire) >= count; });
    }
    waitedMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asleep).count();
}
