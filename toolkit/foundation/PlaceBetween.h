#pragma once
// PlaceBetween: moves its object to the midpoint of obj1's and obj2's world positions when
// Place is called and both are set; otherwise leaves it where it is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Tessel {

class PlaceBetween final : public engine::Component {
public:
    engine::Ref<engine::Transform> obj1;
    engine::Ref<engine::Transform> obj2;

    void Place();

    template <class R>
    static void Reflect(R& r) {
        r.Field("obj1", &PlaceBetween::obj1);
        r.Field("obj2", &PlaceBetween::obj2);
        r.Method("Place", &PlaceBetween::Place);
    }
};

}  // namespace Tessel
