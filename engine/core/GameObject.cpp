/*
 * Keeps each game object's cached active state in step with its own flag and its parent's, and
 * turns changes into component callbacks. SetActive and OnParentChanged both lead to
 * RefreshActiveInHierarchy, which runs Activate or Deactivate over the subtree only when the
 * computed state differs from the cached one. Components join through Adopt, which wakes a single
 * newcomer as Activate wakes a subtree. Flags on each component record which callbacks it has had,
 * so that these paths neither repeat Awake nor leave OnEnable without its OnDisable.
 */
#include "engine/core/GameObject.h"

#include <deque>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(&engine), transform_(this) {}

GameObject::~GameObject() {
    // Components go in reverse order of addition.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::RefreshActiveInHierarchy() {
    // The parent's cached flag stands for all its ancestors, so it must be up to date before this
    // runs. A root counts as having an active parent.
    const Transform* parent = transform_.parent();
    bool active = activeSelf_ && (parent ? parent->gameObject()->activeInHierarchy_ : true);
    if (active == activeInHierarchy_) return;
    if (active)
        Activate();
    else
        Deactivate();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_ || destroyed_) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

namespace {
// The walks below reuse their lists: an Awake or OnEnable may start another walk, so each
// nesting level has lists of its own, kept for their room (a deque keeps them in place as
// deeper levels are added).
struct WalkLists {
    std::vector<GameObject*>& changed;
    std::vector<GameObject*>& stack;

    // The outermost walk takes level 0, and one started from its callbacks takes level 1. Walks
    // must end in reverse order of starting, as locals do.
    WalkLists() : WalkLists(Level(depth_++)) {}
    ~WalkLists() {
        changed.clear();
        stack.clear();
        --depth_;
    }

private:
    struct Lists {
        std::vector<GameObject*> changed, stack;
    };
    explicit WalkLists(Lists& lists) : changed(lists.changed), stack(lists.stack) {}
    static Lists& Level(size_t level) {
        thread_local std::deque<Lists> levels;
        // Depth grows by one at a time, so at most one level is missing here.
        if (levels.size() <= level) levels.emplace_back();
        return levels[level];
    }
    static thread_local size_t depth_;
};
thread_local size_t WalkLists::depth_ = 0;
}  // namespace

// Activation sets the flags of the whole subtree first, then wakes components depth-first,
// so that a component's Awake already sees its children active.
void GameObject::Activate() {
    WalkLists lists;
    std::vector<GameObject*>& changed = lists.changed;
    std::vector<GameObject*>& stack = lists.stack;
    stack.push_back(this);
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->activeInHierarchy_ = true;
        changed.push_back(go);
        const auto& kids = go->transform_.children();
        // Pushed in reverse so that the first child is popped first. A child with its own flag off
        // is left out along with everything below it.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if ((*it)->gameObject()->activeSelf_) stack.push_back((*it)->gameObject());
    }
    for (GameObject* go : changed) {
        // An index survives a callback that adds components and reallocates the vector. The flags
        // are read again on each turn because a callback may deactivate or destroy the object.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            if (!go->activeInHierarchy_ || go->destroyed_) break;
            Component* c = go->components_[i].get();
            if (c->destroyed_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (go->activeInHierarchy_ && c->enabled_ && !c->onEnableCalled_ && !c->destroyed_) {
                // Set before OnEnable, as is the registration below, so that if OnEnable switches
                // the object off, Deactivate finds both and undoes them.
                c->onEnableCalled_ = true;
                if (c->started_)
                    engine_->RegisterPhases(c);
                else
                    engine_->QueueStart(c);
                c->OnEnable();
            }
        }
    }
}

void GameObject::Deactivate() {
    WalkLists lists;
    std::vector<GameObject*>& changed = lists.changed;
    std::vector<GameObject*>& stack = lists.stack;
    stack.push_back(this);
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // Nothing below an inactive object is active, so the descent can stop here.
        if (!go->activeInHierarchy_) continue;
        go->activeInHierarchy_ = false;
        changed.push_back(go);
        const auto& kids = go->transform_.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    for (GameObject* go : changed) {
        for (auto& c : go->components_) {
            // Outside the test below, so routines also stop on a component that is not enabled.
            engine_->Routines().StopAll(c.get());
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                engine_->UnregisterPhases(c.get());
                c->OnDisable();
            }
        }
    }
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.isComponent || !type.create) {
        ENGINE_FAIL("AddComponent: " + type.name + " is not a component type that can be created");
        return nullptr;
    }
    auto* raw = static_cast<Component*>(type.create());
    // Set before Adopt, which may call Awake at once. Only the address is kept, so the TypeInfo
    // must outlive the component.
    raw->type_ = &type;
    return Adopt(std::unique_ptr<Component>(raw));
}

Component* GameObject::Adopt(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->sequence_ = engine_->NextSequence();
    components_.push_back(std::move(component));
    // On an inactive object no callback runs now; Activate makes them later.
    if (activeInHierarchy_ && !destroyed_) {
        c->awoken_ = true;
        c->Awake();
        // Tested again because Awake may have changed any of these.
        if (activeInHierarchy_ && c->enabled_ && !c->destroyed_) {
            c->onEnableCalled_ = true;
            engine_->QueueStart(c);
            c->OnEnable();
        }
    }
    return c;
}

}  // namespace engine
