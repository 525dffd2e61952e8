#pragma once
// BusyMachine: while it lives, one busy-looping thread on every core, as other programs
// load a phone; a benchmark starts and stops it around what it measures. Its threads run at
// the default priority (time-shared, nice 0), whatever the priority of the thread that
// starts them.
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

class BusyMachine {
public:
    explicit BusyMachine(bool on) {
        if (!on) return;
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i)
            threads_.emplace_back([this] {
                const sched_param usual{};
                sched_setscheduler(0, SCHED_OTHER, &usual);
                setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 0);
                volatile uint64_t spin = 0;
                while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
            });
    }
    ~BusyMachine() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};
