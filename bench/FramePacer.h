#pragma once
// FramePacer: a benchmark's frames at the game's pace. Wait sleeps until the next frame's
// deadline, one period (1/60 s) after the last one, as the game's loop waits for the
// display's next refresh; a frame that overran skips the deadlines it missed. A thread that
// slept is placed favourably when it wakes, so on a busy machine paced frames are preempted
// less than frames ticked back to back. Off, Wait returns at once.
#include <chrono>
#include <thread>

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(bool on, Clock::duration period = std::chrono::microseconds(16667))
        : on_(on), period_(period) {}

    // Sleeps until the next deadline (the first call only sets the pace); returns how late
    // the thread woke after it, in milliseconds.
    double Wait() {
        if (!on_) return 0;
        const Clock::time_point now = Clock::now();
        if (next_ == Clock::time_point{}) {
            next_ = now + period_;
            return 0;
        }
        while (next_ <= now) next_ += period_;
        std::this_thread::sleep_until(next_);
        const double late = std::chrono::duration<double, std::milli>(Clock::now() - next_).count();
        next_ += period_;
        return late;
    }

private:
    bool on_;
    Clock::duration period_;
    Clock::time_point next_{};
};
