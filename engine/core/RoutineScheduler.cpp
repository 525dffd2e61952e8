/*
 * Starts coroutines and drives them across frames: Start runs one up to its first wait, and Resume
 * later checks the recorded wait of the others and runs those that are due. Each routine has a
 * heap-allocated record, so references to it stay good while records_ grows. A routine may start
 * or stop others while it runs, so a running one is destroyed after control is back here, and
 * finished records are removed when no pass is under way.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : records_)
        if (r->root) r->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto record = std::make_unique<RoutineRecord>();
    record->engine = &engine_;
    record->id = nextId_++;
    record->owner = owner;
    record->root = routine.release();
    record->root.promise().record = record.get();
    record->current = record->root;
    RoutineRecord& r = *record;
    records_.push_back(std::move(record));
    Run(r);
    RoutineHandle handle{r.id};
    if (r.finished || r.stopRequested) Destroy(r);
    Compact();
    return handle;
}

void RoutineScheduler::Run(RoutineRecord& r) {
    r.kind = WaitKind::None;
    r.running = true;
    r.current.resume();
    r.running = false;
}

void RoutineScheduler::Destroy(RoutineRecord& r) {
    if (r.root) {
        // The handle is taken out first, so a nested Destroy, reached from a destructor in the
        // coroutine frame, finds no root to destroy twice.
        Routine::Handle root = std::exchange(r.root, {});
        r.current = {};
        root.destroy();
    }
    r.finished = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& r : records_)
        if (r->id == handle.id && !r->finished) {
            // A coroutine that is executing can't be destroyed; the flag makes Start or Resume do
            // it once Run returns.
            if (r->running)
                r->stopRequested = true;
            else
                Destroy(*r);
        }
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& r : records_)
        if (r->owner == owner && !r->finished) {
            if (r->running)
                r->stopRequested = true;
            else
                Destroy(*r);
        }
    Compact();
}

void RoutineScheduler::Resume(bool endOfFrame) {
    const Time& t = engine_.Time();
    ++passDepth_;
    size_t n = records_.size();  // routines started during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord& r = *records_[i];
        if (r.finished || r.running) continue;
        bool ready = false;
        if (endOfFrame) {
            // Less-or-equal lets a wait begun in this frame end in it, whereas the waits below
            // need a later frame: suspended in frame 7, a timed wait resumes in frame 8 at the
            // earliest, even if its time has passed.
            ready = r.kind == WaitKind::EndOfFrame && r.frameSuspended <= t.frameCount;
        } else if (r.frameSuspended < t.frameCount) {
            switch (r.kind) {
                case WaitKind::GameTime:
                    ready = t.time >= r.until;
                    break;
                case WaitKind::UnscaledTime:
                    ready = t.unscaledTime >= r.until;
                    break;
                case WaitKind::Condition:
                    ready = !r.condition || r.condition();
                    break;
                default:
                    break;
            }
        }
        // The condition may have stopped this very routine, so finished is read again.
        if (!ready || r.finished) continue;
        Run(r);
        if (r.finished || r.stopRequested) Destroy(r);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (passDepth_ > 0) return;
    // A finished record that is still running is in use by Run further up the stack.
    std::erase_if(records_,
                  [](const std::unique_ptr<RoutineRecord>& r) { return r->finished && !r->running; });
}

size_t RoutineScheduler::Count() const {
    return std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->finished; });
}

}  // namespace engine
