/*
 * Gives each object its id and a handle that can outlive it.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
}

// The count of 1 is the object's own share.
Object::Object() : handle_(new ObjectHandle{this, 1}), instanceId_(g_nextInstanceId++) {}

Object::~Object() {
    handle_->object = nullptr;
    ObjectHandle::Release(handle_);
}

}  // namespace engine
