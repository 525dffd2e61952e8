#pragma once
// CameraMovement: a free-flying camera for testing. Each frame it moves its object along
// its own axes: sideways by the "Horizontal" axis, forward by "Vertical", and up/down by
// the mouse wheel (wheel away from the user moves down) × zoomSpeed; all × speed world
// units per second of game time.
#include "engine/core/Component.h"

class CameraMovement final : public engine::Component {
public:
    float speed = 10;
    float zoomSpeed = 1;

    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("speed", &CameraMovement::speed);
        r.Field("zoomSpeed", &CameraMovement::zoomSpeed);
    }
};
