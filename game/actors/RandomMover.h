#pragma once
// RandomMover: makes `toMove` wander inside a circle of radiusToMove around this object,
// changing to a random heading (with a random speed factor below 1) every
// timeToChangeDirection seconds of game time and heading straight back when it strays
// outside. Moves the transform directly, no physics.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/foundation/Random.h"

#include "engine/core/Transform.h"

class RandomMover final : public engine::Component {
public:
    engine::Ref<engine::Transform> toMove;
    float radiusToMove = 10;             // world units
    float speed = 20;                    // world units per second
    float timeToChangeDirection = 0.2f;  // seconds
    glm::vec2 direction{0.0f};           // (x, z) heading, length at most 1
    float timeChangeDirection = 0;       // game time of the next change

    RandomMover();
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("toMove", &RandomMover::toMove);
        r.Field("radiusToMove", &RandomMover::radiusToMove);
        r.Field("speed", &RandomMover::speed);
        r.Field("timeToChangeDirection", &RandomMover::timeToChangeDirection);
    }

private:
    Tessel::Random random_;
};
