#pragma once
// Base of everything that lives in a scene (game objects and components): a unique
// id and the weak handle through which `Ref` sees whether the object still exists.
#include <cstdint>

namespace engine {

class Object;

// Shared between an object and every Ref to it; the object clears `object` when it
// dies. Not thread-safe: scene objects belong to the main thread.
struct ObjectHandle {
    Object* object = nullptr;
    uint32_t refs = 0;
    static void Retain(ObjectHandle* h) {
        if (h) ++h->refs;
    }
    static void Release(ObjectHandle* h) {
        if (h && --h->refs == 0) delete h;
    }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process; templates use it as their pool id.
    int InstanceId() const { return instanceId_; }
    ObjectHandle* Handle() const { return handle_; }

private:
    ObjectHandle* handle_;
    int instanceId_;
};

}  // namespace engine
