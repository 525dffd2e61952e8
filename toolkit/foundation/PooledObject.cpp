#include "toolkit/foundation/PooledObject.h"

#include <vector>

#include "engine/core/Log.h"
#include "toolkit/foundation/PooledObjectListener.h"

namespace Tessel::Pooling {

namespace {
// Listeners are gathered first, so that a listener that reshapes the tree (a spawner
// releasing its instance) does not disturb the walk. Inactive objects are included:
// a released object is already inactive when it notifies, and a spawner inside it must
// still give back its instance.
std::vector<engine::Ref<engine::Component>> ListenersOf(engine::GameObject* root) {
    std::vector<engine::Ref<engine::Component>> out;
    for (engine::Component* c : root->GetComponentsInChildren<engine::Component>(true))
        if (dynamic_cast<PooledObjectListener*>(c)) out.emplace_back(c);
    return out;
}

template <class F>
void Notify(engine::GameObject* root, F&& call) {
    for (auto& ref : ListenersOf(root))
        if (engine::Component* c = ref.Get()) call(*dynamic_cast<PooledObjectListener*>(c));
}
}  // namespace

void PooledObject::Use() {
    used = true;
    Notify(gameObject(), [](PooledObjectListener& l) { l.OnReset(); });
}

void PooledObject::Release() {
    used = false;
    Notify(gameObject(), [](PooledObjectListener& l) { l.OnRelease(); });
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
