#pragma once
// Base of every component. The engine calls the lifecycle hooks a type overrides, and
// only those: a component without Update costs nothing per frame.
//   Awake       once, when its object is first active in the hierarchy
//   OnEnable    each time it becomes enabled and active
//   Start       before its first Update (or FixedUpdate)
//   FixedUpdate each physics step; Update each frame; LateUpdate after every Update
//   OnDisable, OnDestroy, OnApplicationPause/Focus/Quit, OnTriggerEnter
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class Collider;
class Engine;
class GameObject;
class Transform;
struct Time;

class Component : public Object {
public:
    using IsComponentTag = void;
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    Engine& GetEngine() const;
    const engine::Time& Time() const;
    const std::string& name() const;
    const TypeInfo& GetType() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component. It runs at once up to its first wait.
    // It stops when the object is deactivated or destroyed. On an inactive object nothing
    // starts (a warning is logged) and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t sequence_ = 0;  // creation order, breaks ties in execution order
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool onEnableCalled_ = false;  // between OnEnable and OnDisable
    bool destroyed_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
void FillComponentInfo(TypeInfo& info) {
    using C = Component;
    info.isComponent = true;
    auto has = [&](bool overridden, uint32_t flag) {
        if (overridden) info.callbacks |= flag;
    };
    has(!std::is_same_v<decltype(&T::Awake), void (C::*)()>, kAwake);
    has(!std::is_same_v<decltype(&T::OnEnable), void (C::*)()>, kOnEnable);
    has(!std::is_same_v<decltype(&T::Start), void (C::*)()>, kStart);
    has(!std::is_same_v<decltype(&T::FixedUpdate), void (C::*)()>, kFixedUpdate);
    has(!std::is_same_v<decltype(&T::Update), void (C::*)()>, kUpdate);
    has(!std::is_same_v<decltype(&T::LateUpdate), void (C::*)()>, kLateUpdate);
    has(!std::is_same_v<decltype(&T::OnDisable), void (C::*)()>, kOnDisable);
    has(!std::is_same_v<decltype(&T::OnDestroy), void (C::*)()>, kOnDestroy);
    if constexpr (requires { T::kExecutionOrder; }) info.executionOrder = T::kExecutionOrder;
}
}  // namespace engine
