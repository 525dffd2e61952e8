/*
 * Pushes a sunken body up through its velocity, not its position, so the rise slows as the gap
 * closes.
 */
#include "game/actors/SnapOnGround.h"

ENGINE_REGISTER_TYPE(SnapOnGround);

void SnapOnGround::FixedUpdate() {
    const GroundTypeDetection* detection = groundDetection.Get();
    engine::Rigidbody* rb = body.Get();
    if (!detection || !rb || detection->currentType == GroundTypeDetection::Type::Unknown) return;
    const float floor = detection->info.point.y + offsetHeight;
    const float height = rb->position().y;
    if (height >= floor) return;
    glm::vec3 velocity = rb->velocity();
    // A shortfall of 0.5 at the default speed gives 1 unit per second upward.
    velocity.y = snapSpeed * (floor - height);
    rb->SetVelocity(velocity);
}
