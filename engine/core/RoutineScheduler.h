#pragma once
// Runs the routines of one Engine: starts them, resumes them when their wait ends and
// stops them with their owner. Used by Engine and Component; not called by game code.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

struct RoutineRecord {
    Engine* engine = nullptr;
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    Routine::Handle current;  // innermost routine being run (nested awaits)
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::function<bool()> condition;
    long frameSuspended = 0;
    bool finished = false;
    bool running = false;
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    // Resumes the routines whose wait has ended: after Update (endOfFrame false) or after
    // rendering (true).
    void Resume(bool endOfFrame);
    size_t Count() const;

private:
    void Run(RoutineRecord& r);
    void Destroy(RoutineRecord& r);
    void Compact();

    Engine& engine_;
    std::vector<std::unique_ptr<RoutineRecord>> records_;
    uint64_t nextId_ = 1;
    int passDepth_ = 0;
};

}  // namespace engine
