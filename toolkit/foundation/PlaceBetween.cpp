/*
 * Places its object halfway between two others by averaging positions: x of 2 and 6 gives 4.
 */
#include "toolkit/foundation/PlaceBetween.h"

#include "engine/core/Transform.h"

ENGINE_REGISTER_TYPE(Tessel::PlaceBetween);

namespace Tessel {

void PlaceBetween::Place() {
    engine::Transform* a = obj1.Get();
    engine::Transform* b = obj2.Get();
    if (!a || !b) return;
    transform()->SetPosition((a->position() + b->position()) * 0.5f);
}

}  // namespace Tessel
