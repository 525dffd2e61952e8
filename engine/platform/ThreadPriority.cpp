#include "engine/platform/ThreadPriority.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#else
#include <SDL.h>
#endif

namespace engine {

namespace {
// Why the system refused the last raise asked for on this thread, for the main thread's warning.
thread_local std::string t_refusal;
thread_local ThreadPriority t_granted = ThreadPriority::Usual;

#if defined(__linux__)
std::string Refusal(const std::string& call, int error) { return call + ": " + std::strerror(error); }
#endif
}  // namespace

ThreadPriority CurrentThreadPriority() {
#if defined(__linux__)
    if ((sched_getscheduler(0) & ~SCHED_RESET_ON_FORK) == SCHED_RR) return ThreadPriority::RealTime;
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    return errno == 0 && nice < 0 ? ThreadPriority::High : ThreadPriority::Usual;
#else
    return t_granted;
#endif
}

ThreadPriority RaiseThreadPriority() {
#if defined(__linux__)
    // SCHED_RESET_ON_FORK: threads started by this one begin at the usual policy and nice
    // value instead of inheriting the raise.
    sched_param realTime{};
    realTime.sched_priority = sched_get_priority_min(SCHED_RR);
    if (sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &realTime) == 0)
        return t_granted = ThreadPriority::RealTime;
    const std::string refusal = Refusal("sched_setscheduler(SCHED_RR)", errno);
    // Asking to reset on fork needs no permission. The nice value belongs to the thread on
    // Linux: PRIO_PROCESS with a thread id sets only this thread's.
    const sched_param usual{};
    sched_setscheduler(0, SCHED_OTHER | SCHED_RESET_ON_FORK, &usual);
    const id_t self = static_cast<id_t>(gettid());
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, self);
    if (errno == 0 && current <= kRaisedNice) return t_granted = ThreadPriority::High;
    if (setpriority(PRIO_PROCESS, self, kRaisedNice) == 0) return t_granted = ThreadPriority::High;
    const int error = errno;
    t_refusal = refusal + ", " + Refusal("setpriority(" + std::to_string(kRaisedNice) + ")", error);
    return ThreadPriority::Usual;
#else
    if (SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH) == 0) return t_granted = ThreadPriority::High;
    t_refusal = std::string("SDL_SetThreadPriority: ") + SDL_GetError();
    return ThreadPriority::Usual;
#endif
}

ThreadPriority RaiseMainThreadPriority() {
    const ThreadPriority granted = RaiseThreadPriority();
    static std::atomic<bool> warned{false};
    if (granted == ThreadPriority::Usual && !warned.exchange(true))
        Log::Warning("Platform: the system refused a higher priority for the game's threads (" + t_refusal +
                     "); they run at the usual priority, and frames may come late while other programs "
                     "keep the cores busy");
    return granted;
}

}  // namespace engine
