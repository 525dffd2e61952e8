#pragma once
// Handle of an asynchronous navigation-mesh update. It is done once the update's tiles are
// in effect (swapped in at the start of a frame), or when the update was dropped because
// its mesh was destroyed, rebuilt in full or given bad input. Copies share one state; the
// handle stays valid after its mesh is gone. Main thread only.
#include <memory>

#include "engine/core/Routine.h"

namespace engine {

class NavMeshUpdateOperation {
public:
    NavMeshUpdateOperation() = default;

    // False for a handle that names no update.
    explicit operator bool() const { return state_ != nullptr; }
    bool isDone() const { return !state_ || state_->done; }
    // True when the geometry given to the update is what queries now see (a full rebuild
    // that replaced a pending update counts).
    bool wasApplied() const { return state_ && state_->applied; }
    // In a routine: `co_await op.Wait();` resumes once the update is done.
    WaitAwaiter Wait() const {
        return WaitUntil([s = state_] { return !s || s->done; });
    }

private:
    friend class NavMeshData;
    struct State {
        bool done = false;
        bool applied = false;
    };
    // A handle on `state`, made not done: a state no other handle holds can be reused.
    static NavMeshUpdateOperation Start(std::shared_ptr<State> state) {
        *state = State{};
        NavMeshUpdateOperation op;
        op.state_ = std::move(state);
        return op;
    }
    void Finish(bool applied) const {
        if (state_ && !state_->done) {
            state_->done = true;
            state_->applied = applied;
        }
    }
    std::shared_ptr<State> state_;
};

}  // namespace engine
