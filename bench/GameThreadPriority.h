#pragma once
// GameThreadPriority: for the life of a benchmark, the raised priority the game gives its
// main thread at start (engine/platform/ThreadPriority.h); the thread's own comes back
// after it, so that the benchmarks after it run as before. Made before the benchmark's
// engine, as the game raises its main thread before it makes its engine.
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

#include "engine/platform/ThreadPriority.h"

class GameThreadPriority {
public:
    GameThreadPriority() {
        errno = 0;
        niceBefore_ = getpriority(PRIO_PROCESS, Self());
        niceKnown_ = errno == 0;
        policyBefore_ = sched_getscheduler(0);
        sched_getparam(0, &paramBefore_);
        granted_ = engine::RaiseMainThreadPriority();
    }
    ~GameThreadPriority() {
        if (policyBefore_ >= 0) sched_setscheduler(0, policyBefore_, &paramBefore_);
        if (niceKnown_) setpriority(PRIO_PROCESS, Self(), niceBefore_);
    }
    GameThreadPriority(const GameThreadPriority&) = delete;
    GameThreadPriority& operator=(const GameThreadPriority&) = delete;

    // What the system granted: 0 refused (the benchmark ran at the usual priority), 1 a
    // higher time-sharing priority, 2 real-time.
    int granted() const { return static_cast<int>(granted_); }

private:
    static id_t Self() { return static_cast<id_t>(gettid()); }

    int niceBefore_ = 0;
    bool niceKnown_ = false;
    int policyBefore_ = -1;
    sched_param paramBefore_{};
    engine::ThreadPriority granted_ = engine::ThreadPriority::Usual;
};
