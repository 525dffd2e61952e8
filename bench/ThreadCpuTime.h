#pragma once
// The calling thread's CPU time in milliseconds: a frame's cost that a busy machine's
// preemption does not inflate (wall time counts the waits for a core too).
#include <time.h>

inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}
