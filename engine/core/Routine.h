#pragma once
// Routines: C++20 coroutines that a component runs over several frames.
//
//     engine::Routine Blink() {
//         co_await engine::WaitForSeconds(0.5f);   // game time (follows the time scale)
//         co_await engine::WaitForSecondsRealtime(1); // unscaled time
//         co_await engine::NextFrame();
//         co_await engine::EndOfFrame();            // after rendering, this frame
//         co_await engine::WaitUntil([&] { return ready; });
//         co_await OtherRoutine();                  // runs it to its end first
//     }
//     StartRoutine(Blink());
//
// Waits end in the routine pass after Update (end-of-frame waits after rendering), never
// in the frame pass in which the routine suspended. A routine stops when its owner's
// object is deactivated or destroyed; a stopped routine's frame is destroyed, so locals
// are released. Capture nothing by reference that may die before the routine.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Engine;
struct RoutineRecord;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineRecord* record = nullptr;
        Handle parent;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it (from now) to its end before the awaiting one goes on.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Identifies a started routine, for StopRoutine. Empty when nothing was started.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

enum class WaitKind { None, GameTime, UnscaledTime, Condition, EndOfFrame };

struct WaitAwaiter {
    WaitKind kind;
    double duration = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter WaitForSeconds(double seconds) { return {WaitKind::GameTime, seconds, {}}; }
inline WaitAwaiter WaitForSecondsRealtime(double seconds) { return {WaitKind::UnscaledTime, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::GameTime, 0, {}}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Condition, 0, std::move(condition)};
}
inline WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {WaitKind::Condition, 0, [c = std::move(condition)] { return !c(); }};
}

}  // namespace engine
