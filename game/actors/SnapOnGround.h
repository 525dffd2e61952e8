#pragma once
// SnapOnGround: keeps a physics body from sinking below the detected ground. Each
// physics step a body lower than the hit point + offsetHeight gets an upward vertical
// velocity of snapSpeed × the shortfall (horizontal velocity kept); a body above it is
// left to gravity, and so is one over Unknown ground.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/GroundTypeDetection.h"

class SnapOnGround final : public engine::Component {
public:
    engine::Ref<GroundTypeDetection> groundDetection;
    float offsetHeight = 0.2f;  // world units above the hit point
    engine::Ref<engine::Rigidbody> body;
    float snapSpeed = 2;  // per second

    void FixedUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("groundDetection", &SnapOnGround::groundDetection);
        r.Field("offsetHeight", &SnapOnGround::offsetHeight);
        r.Field("body", &SnapOnGround::body);
        r.Field("snapSpeed", &SnapOnGround::snapSpeed);
    }
};
