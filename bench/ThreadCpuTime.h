#pragma once
// The calling thread's own CPU time: what a frame costs the main thread, whatever else
// the machine runs meanwhile (wall time follows the machine's load).
#include <time.h>

inline double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}
