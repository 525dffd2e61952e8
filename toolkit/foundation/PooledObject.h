#pragma once
// Marks the root of a pooled template and of each of its instances. poolId is -1 while the
// object belongs to no pool; used is true while the object is out of its pool (and for any
// object no pool has handled yet). Neither field is authored.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessel::Pooling {

class PooledObject final : public engine::Component {
public:
    int PoolId() const { return poolId; }
    bool Used() const { return used; }

    // Marks the object as taken out, then tells every listener of the object and its
    // descendants (inactive ones included).
    void Use();
    // Marks the object as given back, then tells every listener likewise.
    void Release();
    // Tells every listener that the pool has just created the object.
    void Created();
    void AddToPool(int id) { poolId = id; }
    void RemoveFromPool() { poolId = -1; }

    void OnDestroy() override;

private:
    template <class F>
    void Notify(F&& call);

    int poolId = -1;
    bool used = true;
    std::vector<engine::Ref<engine::Component>> listeners_;  // Notify's list, kept for its room
    bool notifying_ = false;
};

}  // namespace Tessel::Pooling
