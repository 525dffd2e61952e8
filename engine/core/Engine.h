#pragma once
// The engine context: time, the scene, the frame loop, routines, assets and the
// subsystems (physics, navigation, input, audio, rendering) that hook into the loop.
// Tests create a fresh Engine per test. Main thread only.
//
// Frame loop (Tick):
//   subsystems' OnFrameBegin → input → Start of new components → fixed steps
//   (FixedUpdate of all, then each subsystem's OnFixedStep: physics and triggers)
//   → Start of new components → Update → routines → LateUpdate → render
//   → end-of-frame routines → subsystems' OnFrameEnd → deferred destroys.
// Within a phase, components run by their type's execution order, then creation order.
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/InstallLayout.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Assets;
class Engine;

// A part of the engine that runs in the frame loop. Created on demand by Engine::Get<T>().
class Subsystem {
public:
    explicit Subsystem(Engine& engine) : engine_(engine) {}
    virtual ~Subsystem() = default;
    virtual void OnFrameBegin() {}
    virtual void OnInput() {}
    virtual void OnFixedStep(float dt) {}
    virtual void OnRender() {}
    virtual void OnFrameEnd() {}
    // Called by Engine::Settle: work the next frame would otherwise do first for what was just
    // built (caches, pairs, layouts), done ahead without advancing time or changing what any
    // later frame computes.
    virtual void OnSettle() {}
    // Subsystems run in ascending order within each hook.
    virtual int Order() const { return 0; }

protected:
    Engine& engine_;
};

struct EngineOptions {
    std::filesystem::path assetsRoot = InstallLayout::AssetsRoot();
    float headlessFrameDuration = 1.0f / 60.0f;  // Tick() without a duration uses it
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    engine::Time& Time() { return time_; }
    const engine::Time& Time() const { return time_; }
    // Clamped to [0, Time::kMaxTimeScale] (not a number: 0).
    void SetTimeScale(float scale);
    Assets& GetAssets() { return *assets_; }
    const EngineOptions& Options() const { return options_; }
    // False in editing tools that build data without playing (pools then skip pooling).
    bool isPlaying = true;

    // Subsystem of type T, created on first use.
    template <class T>
    T& Get();
    template <class T>
    T* TryGet() const;

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Copies a template (or any object) under `parent`, keeping its local placement.
    // References into the copied tree point at the copy; others are kept.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    template <class T>
    T* Instantiate(const T* original, Transform* parent = nullptr);

    // Deferred: the object goes at the end of the frame (children with it); during the
    // engine's own teardown, with everything else.
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);

    const std::vector<Transform*>& Roots() const { return roots_; }
    // Holds loaded templates: inactive, outside the scene, never updated.
    Transform* PrototypeRoot() { return prototypeRoot_->transform(); }

    void Tick();
    void Tick(float unscaledDelta);
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) Tick();
    }
    // Runs frames until game time has advanced by `seconds` (or maxFrames have run).
    void RunFor(double seconds, int maxFrames = 100000);
    // Does now what the next frame would do first for objects just built or released: the
    // Start of every component waiting for it, then the destruction of what waits for the
    // end of the frame, then each subsystem's OnSettle. A level's warm-up and the start of
    // its play end with it, so that the first frame of play is a usual frame.
    void Settle();

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    RoutineScheduler& Routines() { return routines_; }

    // Used by GameObject and Component.
    void OnRootChanged(Transform* t, bool wasRoot, bool isRoot);
    void QueueStart(Component* c);
    void RegisterPhases(Component* c);
    void UnregisterPhases(Component* c);
    uint64_t NextSequence() { return ++sequence_; }

private:
    friend class GameObject;
    struct PhaseEntry {
        int order;
        uint64_t sequence;
        Component* component;
    };
    struct Phase {
        std::vector<PhaseEntry> entries;
        std::vector<PhaseEntry> pending;
        std::vector<PhaseEntry> draining;  // pending's entries while they are registered
        int iterating = 0;
        bool hasHoles = false;
    };
    enum PhaseId { kPhaseFixed, kPhaseUpdate, kPhaseLate, kPhaseCount };

    GameObject* NewObject(std::string name);
    void DeleteObject(GameObject* go);
    void RunPhase(PhaseId id, void (Component::*hook)());
    void RunStarts();
    void FlushDestroys();
    void ForEachComponent(const std::function<void(Component&)>& f);
    // Keeps subsystemOrder_ sorted by Order(), then creation. One created while the hooks
    // run waits in pendingSubsystems_ and joins when the current hook has reached everyone.
    void AddSubsystem(Subsystem* subsystem);
    template <class F>
    void EachSubsystem(F&& f);
    void JoinPendingSubsystems();

    EngineOptions options_;
    engine::Time time_;
    double fixedAccumulator_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    GameObject* prototypeRoot_ = nullptr;
    std::vector<Ref<Component>> startQueue_;
    Phase phases_[kPhaseCount];
    std::vector<Ref<Object>> destroyQueue_;
    RoutineScheduler routines_;
    std::unique_ptr<Assets> assets_;
    std::unordered_map<std::type_index, std::unique_ptr<Subsystem>> subsystems_;
    std::vector<Subsystem*> subsystemOrder_;
    std::vector<Subsystem*> pendingSubsystems_;
    int iteratingSubsystems_ = 0;
    uint64_t sequence_ = 0;
    bool shuttingDown_ = false;
};

template <class T>
T& Engine::Get() {
    auto it = subsystems_.find(typeid(T));
    if (it != subsystems_.end()) return static_cast<T&>(*it->second);
    auto created = std::make_unique<T>(*this);
    T& ref = *created;
    subsystems_.emplace(typeid(T), std::move(created));
    AddSubsystem(&ref);
    return ref;
}

template <class T>
T* Engine::TryGet() const {
    auto it = subsystems_.find(typeid(T));
    return it == subsystems_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T>
T* Engine::Instantiate(const T* original, Transform* parent) {
    if (!original) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return Instantiate(*original, parent);
    } else if constexpr (std::is_same_v<T, Transform>) {
        return Instantiate(*original->gameObject(), parent)->transform();
    } else {
        const GameObject* source = original->gameObject();
        GameObject* copy = Instantiate(*source, parent);
        // The same component, by position among the source's components.
        const auto& from = source->components();
        for (size_t i = 0; i < from.size(); ++i)
            if (from[i].get() == original) return static_cast<T*>(copy->components()[i].get());
        return copy->template GetComponent<T>();
    }
}

}  // namespace engine
