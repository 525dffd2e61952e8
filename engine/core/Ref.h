#pragma once
// Ref<T>: the weak reference between scene objects. A destroyed object reads as absent
// (nullptr); a Ref never keeps an object alive. T is GameObject or a component type.
#include <utility>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }
    Ref(const Ref& other) : handle_(other.handle_), cached_(other.cached_) { ObjectHandle::Retain(handle_); }
    Ref(Ref&& other) noexcept
        : handle_(std::exchange(other.handle_, nullptr)), cached_(std::exchange(other.cached_, nullptr)) {}
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            ObjectHandle::Retain(other.handle_);
            ObjectHandle::Release(handle_);
            handle_ = other.handle_;
            cached_ = other.cached_;
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            ObjectHandle::Release(handle_);
            handle_ = std::exchange(other.handle_, nullptr);
            cached_ = std::exchange(other.cached_, nullptr);
        }
        return *this;
    }
    Ref& operator=(T* object) {
        Reset(object);
        return *this;
    }
    ~Ref() { ObjectHandle::Release(handle_); }

    // The object, or nullptr once it was destroyed (or if none was set).
    T* Get() const { return (handle_ && handle_->object) ? cached_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True if a target was ever set, alive or not (the "holds any reference" test).
    bool IsSet() const { return handle_ != nullptr; }
    // The target as an Object, or nullptr as Get: for code that sees T only declared.
    Object* GetObject() const { return handle_ ? handle_->object : nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    void Reset(T* object = nullptr) {
        ObjectHandle* h = object ? static_cast<const Object*>(object)->Handle() : nullptr;
        ObjectHandle::Retain(h);
        ObjectHandle::Release(handle_);
        handle_ = h;
        cached_ = object;
    }
    // Points at `object`, whose T part is `typed` (both or neither): for code that sees T
    // only declared, where T* does not convert to Object*.
    void Reset(Object* object, T* typed) {
        ObjectHandle* h = object ? object->Handle() : nullptr;
        ObjectHandle::Retain(h);
        ObjectHandle::Release(handle_);
        handle_ = h;
        cached_ = typed;
    }

private:
    ObjectHandle* handle_ = nullptr;
    T* cached_ = nullptr;
};

}  // namespace engine
