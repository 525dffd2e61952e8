/*
 * Runs nested routines as one chain under a shared RoutineRecord, whose current field names the
 * innermost one. Awaiting a Routine passes control and the record down to the child, and finishing
 * passes control back to the parent. A timed or conditional wait writes what it waits for into the
 * record and leaves the chain suspended.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineRecord* record = parent.promise().record;
    handle_.promise().parent = parent;
    handle_.promise().record = record;
    if (record) record->current = handle_;
    // Returning the handle resumes the child directly, without deepening the call stack.
    return handle_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        if (p.record) p.record->current = p.parent;
        return p.parent;
    }
    // Only the outermost routine gets here; the no-op handle returns control to whoever resumed
    // the chain.
    if (p.record) p.record->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a routine: ") + e.what());
    } catch (...) {
        Log::Error("Unknown exception in a routine");
    }
    // The exception is not passed to the parent; the stop request goes on the record the whole
    // chain shares.
    if (record) record->stopRequested = true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineRecord* r = h.promise().record;
    if (!r) return;
    const Time& t = r->engine->Time();
    r->kind = kind;
    r->frameSuspended = t.frameCount;
    switch (kind) {
        case WaitKind::GameTime:
            // At time 2.0, WaitForSeconds(0.5) gives 2.5, while NextFrame's zero duration gives
            // the current time.
            r->until = t.time + duration;
            break;
        case WaitKind::UnscaledTime:
            r->until = t.unscaledTime + duration;
            break;
        default:
            r->until = 0;
            break;
    }
    // For waits without a condition this clears the one left by an earlier wait.
    r->condition = std::move(condition);
}

}  // namespace engine
