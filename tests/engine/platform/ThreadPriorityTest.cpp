#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/ThreadPriority.h"

namespace {

using engine::ThreadPriority;

int OwnNice() {
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    return errno == 0 ? nice : 1000;
}

// A raise the system grants shows in the thread's scheduling, and the threads it starts
// afterwards begin at the usual priority (the busy threads of a loaded machine, or the
// navigation worker, must not inherit it). Run on a thread of its own, which ends with it.
TEST(ThreadPriorityTest, GrantedRaiseIsTheThreadsOwn) {
    std::thread([] {
        const ThreadPriority granted = engine::RaiseThreadPriority();
        const int policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
        if (granted == ThreadPriority::RealTime) {
            EXPECT_EQ(policy, SCHED_RR);
        }
        if (granted == ThreadPriority::High) {
            EXPECT_EQ(policy, SCHED_OTHER);
            EXPECT_LE(OwnNice(), engine::kRaisedNice);
        }
        std::thread([] {
            EXPECT_EQ(sched_getscheduler(0) & ~SCHED_RESET_ON_FORK, SCHED_OTHER);
            EXPECT_GE(OwnNice(), 0);
        }).join();
    }).join();
}

// Where the system refuses (here a process without the right to raise priorities), the
// main thread's set-up says so in one warning however often it is asked, and goes on.
TEST(ThreadPriorityTest, RefusalIsOneWarningNotAFailure) {
    EXPECT_EXIT(
        {
            rlimit none{};
            setrlimit(RLIMIT_RTPRIO, &none);
            setrlimit(RLIMIT_NICE, &none);
            if (geteuid() == 0 && setuid(65534) != 0) std::exit(2);
            engine::LogCapture log;
            const bool refused = engine::RaiseMainThreadPriority() == ThreadPriority::Usual &&
                                 engine::RaiseMainThreadPriority() == ThreadPriority::Usual;
            const bool oneWarning = log.Count(engine::LogLevel::Warning, "refused a higher priority") == 1 &&
                                    log.Entries().size() == 1;
            std::exit(refused && oneWarning ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
#endif
