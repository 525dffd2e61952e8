/*
 * Owns the game objects and drives them frame by frame. Objects live in a flat registry, while
 * roots_ and the transforms' child lists form the hierarchy. Tick sets the clock, then runs
 * subsystem hooks, queued Starts, fixed steps, Update, routines and LateUpdate in a set order, and
 * carries out queued destructions last. Hooks may enable, disable or create things while a list is
 * being walked, so phase entries are blanked instead of erased, additions wait in pending lists,
 * and Refs are checked again before use.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/Instantiate.h"

namespace engine {
Engine::Engine(EngineOptions options) : options_(std::move(options)), routines_(*this) {
    assets_ = std::make_unique<Assets>(*this, options_.assetsRoot);
    // The root of the templates never enters roots_ and is inactive, so an object created below it
    // starts inactive too, taking that state from its parent.
    prototypeRoot_ = NewObject("Prototypes");
    prototypeRoot_->activeSelf_ = false;
    prototypeRoot_->activeInHierarchy_ = false;
}

Engine::~Engine() {
    shuttingDown_ = true;
    // Scene first (OnDisable/OnDestroy run while subsystems still exist), then templates.
    // A root's OnDestroy may destroy other roots (a pool clearing its objects): skip those.
    std::vector<Ref<GameObject>> roots;
    for (Transform* root : roots_) roots.emplace_back(root->gameObject());
    for (auto& root : roots)
        if (GameObject* go = root.Get()) DestroyImmediate(go);
    DestroyImmediate(prototypeRoot_);
    objects_.clear();
    subsystemOrder_.clear();
    pendingSubsystems_.clear();
    subsystems_.clear();
    assets_.reset();
}

// Only registers the object. The caller has to link it to a parent or enter it in roots_; the
// prototype root alone stays outside both.
GameObject* Engine::NewObject(std::string name) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = go.get();
    raw->registryIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    return raw;
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    GameObject* go = NewObject(std::move(name));
    if (parent) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        roots_.push_back(&go->transform_);
    }
    return go;
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateTree(*this, original, parent);
}

// Keeps roots_ in step when a transform gains or loses its parent.
void Engine::OnRootChanged(Transform* t, bool wasRoot, bool isRoot) {
    if (t->gameObject() == prototypeRoot_) return;
    if (wasRoot && !isRoot) std::erase(roots_, t);
    if (!wasRoot && isRoot) roots_.push_back(t);
}

void Engine::Destroy(Object* object) {
    if (!object) return;
    // Teardown destroys everything anyway; destroying an object at once from inside another's
    // OnDisable or OnDestroy would delete it while the teardown is still walking it.
    if (shuttingDown_) return;
    // FlushDestroys does the work at the end of the frame, so the object stays usable until then.
    destroyQueue_.emplace_back(object);
}

// Destroys a component, or an object with everything below it, on the spot. Hooks run while their
// component still exists: OnDisable only if OnEnable was called, OnDestroy only if it was awoken.
void Engine::DestroyImmediate(Object* object) {
    if (!object) return;
    // A transform can't go alone: its whole object is destroyed.
    if (auto* t = dynamic_cast<Transform*>(object)) object = t->gameObject();
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroyed_) return;
        GameObject* go = c->gameObject_;
        routines_.StopAll(c);
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            UnregisterPhases(c);
            c->OnDisable();
        }
        // Set before the hook, so that an OnDestroy that destroys its own component again returns
        // at the check above.
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroy();
        auto& list = go->components_;
        // Looked up only now, because the hooks may have changed the list.
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
        return;
    }
    auto* go = dynamic_cast<GameObject*>(object);
    if (!go || go->destroyed_) return;
    if (go->activeInHierarchy_) go->Deactivate();
    // Marked before the children go, so a hook further down that destroys this object again finds
    // nothing to do.
    go->destroyed_ = true;
    // Children first, in reverse order, so that siblings keep their indices meanwhile.
    while (!go->transform_.children_.empty()) DestroyImmediate(go->transform_.children_.back()->gameObject());
    for (auto& c : go->components_) {
        routines_.StopAll(c.get());
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroy();
    }
    if (go->transform_.parent_)
        go->transform_.DetachFromParent();
    else
        std::erase(roots_, &go->transform_);
    DeleteObject(go);
}

// Fills the gap with the last object, so nothing else has to move. With 5 objects, deleting index
// 1 puts the one from index 4 there and updates its registryIndex_. The registry is therefore not
// in creation order.
void Engine::DeleteObject(GameObject* go) {
    size_t i = go->registryIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[i]);
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->registryIndex_ = i;
    }
    objects_.pop_back();
    // The object dies only once the registry is consistent again.
    owned.reset();
}

void Engine::QueueStart(Component* c) {
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    startQueue_.emplace_back(c);
}

// Walks by index, since a Start may append to the queue and move its storage.
void Engine::RunStarts() {
    // Components enabled by a Start run in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].Get();
        if (!c) continue;
        // Cleared before the checks, so that a component skipped because it is disabled can be
        // queued again when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
        // Start may have disabled its own component, which must then stay out of the phase lists.
        if (c->isActiveAndEnabled() && c->onEnableCalled_) RegisterPhases(c);
    }
    startQueue_.clear();
}

// Enters the component into the list of each phase its type overrides, sorted by execution order,
// then by creation. Between entries (0, 3) and (10, 1), a new (0, 5) goes in the middle.
void Engine::RegisterPhases(Component* c) {
    uint32_t cb = c->type_->callbacks;
    const uint32_t flags[kPhaseCount] = {Callback::kFixedUpdate, Callback::kUpdate, Callback::kLateUpdate};
    for (int p = 0; p < kPhaseCount; ++p) {
        if (!(cb & flags[p])) continue;
        Phase& phase = phases_[p];
        PhaseEntry e{c->type_->executionOrder, c->sequence_, c};
        auto less = [](const PhaseEntry& a, const PhaseEntry& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        };
        // Inserting during a walk would shift entries under RunPhase's index and could run a hook
        // twice. The entry waits, and its first call comes with a later run of the phase.
        if (phase.iterating) {
            phase.pending.push_back(e);
        } else {
            auto it = std::lower_bound(phase.entries.begin(), phase.entries.end(), e, less);
            // Already entered, as when a Start turns its component off and on again and RunStarts
            // then registers it once more.
            if (it != phase.entries.end() && it->sequence == e.sequence && it->component == c) continue;
            phase.entries.insert(it, e);
        }
    }
}

void Engine::UnregisterPhases(Component* c) {
    for (Phase& phase : phases_) {
        for (PhaseEntry& e : phase.entries)
            if (e.component == c) {
                // Erasing here would make a running walk skip the next entry; RunPhase sweeps the
                // blanks out afterwards.
                e.component = nullptr;
                phase.hasHoles = true;
            }
        std::erase_if(phase.pending, [c](const PhaseEntry& e) { return e.component == c; });
    }
}

void Engine::RunPhase(PhaseId id, void (Component::*hook)()) {
    Phase& phase = phases_[id];
    ++phase.iterating;
    for (size_t i = 0; i < phase.entries.size(); ++i) {
        Component* c = phase.entries[i].component;
        if (c) (c->*hook)();
    }
    --phase.iterating;
    // Runs may nest, so only the outermost one tidies the lists.
    if (phase.iterating) return;
    if (phase.hasHoles) {
        std::erase_if(phase.entries, [](const PhaseEntry& e) { return e.component == nullptr; });
        phase.hasHoles = false;
    }
    if (!phase.pending.empty()) {
        // The two lists trade places and keep their room.
        phase.draining.swap(phase.pending);
        // The count is back to zero, so these go straight into entries. RegisterPhases looks at
        // the other phases as well, and its duplicate check passes over those that already hold
        // the component.
        for (const PhaseEntry& e : phase.draining)
            if (e.component) RegisterPhases(e.component);
        phase.draining.clear();
    }
}

void Engine::AddSubsystem(Subsystem* subsystem) {
    // A subsystem added while the others are being called joins when the outermost walk ends,
    // since inserting now would invalidate that walk.
    if (iteratingSubsystems_) {
        pendingSubsystems_.push_back(subsystem);
        return;
    }
    // upper_bound places it behind those of equal Order, so ties keep the order in which they were
    // added.
    auto after = std::upper_bound(subsystemOrder_.begin(), subsystemOrder_.end(), subsystem,
                                  [](Subsystem* a, Subsystem* b) { return a->Order() < b->Order(); });
    subsystemOrder_.insert(after, subsystem);
}

void Engine::JoinPendingSubsystems() {
    std::vector<Subsystem*> pending = std::move(pendingSubsystems_);
    pendingSubsystems_.clear();
    for (Subsystem* s : pending) AddSubsystem(s);
}

template <class F>
void Engine::EachSubsystem(F&& f) {
    ++iteratingSubsystems_;
    for (Subsystem* s : subsystemOrder_) f(*s);
    if (--iteratingSubsystems_ == 0) JoinPendingSubsystems();
}

void Engine::Tick() { Tick(options_.headlessFrameDuration); }

namespace {
float ClampedTimeScale(float scale) {
    // NaN fails the comparison as well, so it gives 0 like a negative scale.
    return scale > 0 ? std::min(scale, engine::Time::kMaxTimeScale) : 0.0f;
}
}  // namespace

void Engine::SetTimeScale(float scale) { time_.timeScale = ClampedTimeScale(scale); }

void Engine::Tick(float unscaledDelta) {
    // Written as a negation so that NaN also becomes 0.
    if (!(unscaledDelta >= 0)) unscaledDelta = 0;
    time_.frameCount++;
    time_.unscaledDeltaTime = unscaledDelta;
    time_.unscaledTime += unscaledDelta;
    // The time scale is a public field: a value set around SetTimeScale is clamped here.
    time_.timeScale = ClampedTimeScale(time_.timeScale);
    // Only scaled time is capped. With a maximum of 0.1 and a scale of 2, a frame of 0.5 s
    // advances time by 0.2 s and unscaledTime by the full 0.5 s.
    float scaled = std::min(unscaledDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = scaled;
    time_.time += scaled;

    EachSubsystem([](Subsystem& s) { s.OnFrameBegin(); });
    EachSubsystem([](Subsystem& s) { s.OnInput(); });
    RunStarts();

    fixedAccumulator_ += scaled;
    if (time_.timeScale > 0 && time_.fixedDeltaTime > 0) {
        // The small tolerance lets a step run when rounding leaves the accumulator a hair short.
        for (int steps = 0; fixedAccumulator_ >= time_.fixedDeltaTime - 1e-7; ++steps) {
            if (steps >= time_.maxFixedStepsPerFrame) {
                // At the step limit the whole steps still owed are dropped and counted, and the
                // remainder is kept. With a step of 0.02 and 0.09 left, 4 steps are dropped and
                // 0.01 carries over.
                const double owed = std::min(std::floor(fixedAccumulator_ / time_.fixedDeltaTime), 1e15);
                time_.droppedFixedSteps += static_cast<long>(owed);
                fixedAccumulator_ -= owed * time_.fixedDeltaTime;
                break;
            }
            fixedAccumulator_ -= time_.fixedDeltaTime;
            time_.fixedTime += time_.fixedDeltaTime;
            time_.inFixedStep = true;
            float frameDelta = time_.deltaTime;
            // Within a fixed step deltaTime reads as the step's length; the frame's value is put
            // back afterwards.
            time_.deltaTime = time_.fixedDeltaTime;
            RunPhase(kPhaseFixed, &Component::FixedUpdate);
            EachSubsystem([this](Subsystem& s) { s.OnFixedStep(time_.fixedDeltaTime); });
            time_.deltaTime = frameDelta;
            time_.inFixedStep = false;
        }
    }
    // Catches components enabled during the fixed steps, so that they start before this frame's
    // Update.
    RunStarts();
    RunPhase(kPhaseUpdate, &Component::Update);
    routines_.Resume(false);
    RunPhase(kPhaseLate, &Component::LateUpdate);
    EachSubsystem([](Subsystem& s) { s.OnRender(); });
    routines_.Resume(true);
    EachSubsystem([](Subsystem& s) { s.OnFrameEnd(); });
    FlushDestroys();
}

void Engine::RunFor(double seconds, int maxFrames) {
    // Measured in scaled time: at a time scale of 0 only maxFrames ends the loop.
    double end = time_.time + seconds;
    for (int i = 0; i < maxFrames && time_.time < end - 1e-9; ++i) Tick();
}

void Engine::FlushDestroys() {
    // Hooks run by a destruction may queue more objects, so this repeats until nothing is left.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (Ref<Object>& r : queue)
            if (Object* o = r.Get()) DestroyImmediate(o);
    }
}

void Engine::ForEachComponent(const std::function<void(Component&)>& f) {
    // Collected first, because f may create or destroy objects; each component is then checked
    // again, as an earlier call may have disabled or destroyed it.
    std::vector<Ref<Component>> all;
    for (auto& go : objects_)
        if (go->activeInHierarchy_)
            for (auto& c : go->components_) all.emplace_back(c.get());
    for (auto& r : all)
        if (Component* c = r.Get())
            if (c->isActiveAndEnabled()) f(*c);
}

void Engine::SendApplicationPause(bool paused) {
    ForEachComponent([&](Component& c) { c.OnApplicationPause(paused); });
}
void Engine::SendApplicationFocus(bool focused) {
    ForEachComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}
void Engine::SendApplicationQuit() {
    ForEachComponent([&](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
