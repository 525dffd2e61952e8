#include "toolkit/foundation/PooledObject.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "toolkit/foundation/PooledObjectListener.h"

namespace Tessel::Pooling {

namespace {
// Listeners are gathered first, so that a listener that reshapes the tree (a spawner
// releasing its instance) does not disturb the walk. Inactive objects are included:
// a released object is already inactive when it notifies, and a spawner inside it must
// still give back its instance.
void GatherListeners(engine::GameObject& go, std::vector<engine::Ref<engine::Component>>& out) {
    for (const auto& c : go.components())
        if (dynamic_cast<PooledObjectListener*>(c.get())) out.emplace_back(c.get());
    for (engine::Transform* child : go.transform()->children()) GatherListeners(*child->gameObject(), out);
}
}  // namespace

template <class F>
void PooledObject::Notify(F&& call) {
    // The object's own list keeps its room between uses; a listener that takes out or gives
    // back this same object again meanwhile gets a list of its own.
    std::vector<engine::Ref<engine::Component>> nested;
    std::vector<engine::Ref<engine::Component>>& listeners = notifying_ ? nested : listeners_;
    const bool outer = !notifying_;
    notifying_ = true;
    listeners.clear();
    GatherListeners(*gameObject(), listeners);
    for (auto& ref : listeners)
        if (engine::Component* c = ref.Get()) call(*dynamic_cast<PooledObjectListener*>(c));
    listeners.clear();
    if (outer) notifying_ = false;
}

void PooledObject::Use() {
    used = true;
    Notify([](PooledObjectListener& l) { l.OnReset(); });
}

void PooledObject::Release() {
    used = false;
    Notify([](PooledObjectListener& l) { l.OnRelease(); });
}

void PooledObject::Created() {
    Notify([](PooledObjectListener& l) { l.OnPooled(); });
}

void PooledObject::OnDestroy() {
    // A free object that goes with its container (the manager's object being destroyed) is
    // not a misuse; any other destruction of a pooled object is.
    bool withContainer = false;
    for (engine::Transform* t = transform()->parent(); t && !withContainer; t = t->parent())
        withContainer = t->gameObject()->IsDestroyed();
    if (poolId != -1 && (used || !withContainer))
        engine::Log::Warning(
            "Pooled object " + gameObject()->name +
            "destroyed whereas not ready. You should not destroy a pooled , but use the PoolsManager");
}

ENGINE_REGISTER_TYPE(PooledObject);

}  // namespace Tessel::Pooling
