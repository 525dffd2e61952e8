#pragma once
// UniqueInstance<T>: base of a component of which the scene holds one registered instance,
// reached through T::Instance(). The first live instance keeps the slot; a later one is
// neither registered nor destroyed (a warning names T). A destroyed instance frees the slot.
// Derived classes do their creation-time work in AwakeInstance(), never in Awake().
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

namespace Tessel {

template <class T>
class UniqueInstance : public engine::Component {
public:
    // The registered instance of T, or nullptr (none yet, or it was destroyed).
    static T* Instance() { return instance.Get(); }

    void Awake() final {
        if (instance) {
            engine::Log::Warning("There is more than one instance of type " + engine::TypeOf<T>().name);
        } else {
            instance.Reset(static_cast<T*>(this));
        }
        AwakeInstance();
    }

protected:
    virtual void AwakeInstance() {}

private:
    // One slot per concrete T; weak, so a destroyed instance reads as none.
    static inline engine::Ref<T> instance;
};

}  // namespace Tessel
