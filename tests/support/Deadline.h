#pragma once
// A time limit for a test whose fault would be a hang: if the scope is still running when
// the time is up, the test program says which case overran and exits at once (a hung case
// cannot be stopped any other way), so the run fails instead of waiting for ever.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class Deadline {
public:
    Deadline(std::chrono::seconds limit, std::string what)
        : what_(std::move(what)), watcher_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fprintf(stderr, "%s did not finish within %lld s\n", what_.c_str(),
                               static_cast<long long>(limit.count()));
                  std::_Exit(124);
              }
          }) {}
    ~Deadline() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        watcher_.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::string what_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread watcher_;  // last: starts once the rest is in place
};

}  // namespace testsupport
