/*
 * Each physics step either halts the body or drops the points already reached from the front of
 * the route, then steers at the first one left. The route is edited in place, so everyone sharing
 * the list sees points disappear. The frame update only reads back the resulting velocity to feed
 * the animator.
 */
#include "game/actors/FollowPoints.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/actors/StopQueue.h"

ENGINE_REGISTER_TYPE(FollowPoints);

float FollowPoints::DistanceXZ(const glm::vec3& position, const glm::vec3& target) {
    // Giving the target this position's height cancels the vertical part: from (0, 5, 0) to (3, 0,
    // 4) is 5.
    return glm::distance(position, glm::vec3(target.x, position.y, target.z));
}

glm::vec3 FollowPoints::GetLastPosition() const {
    if (!positions || positions->empty()) return transform()->position();
    return positions->back();
}

void FollowPoints::Awake() {
    // Turning is ours: contacts must not tip the body over.
    if (engine::Rigidbody* b = body.Get()) b->freezeRotation = true;
}

void FollowPoints::Halt() {
    engine::Rigidbody* b = body.Get();
    if (!b) return;
    // Keeps the vertical speed, so a halted body in the air goes on falling.
    const glm::vec3 v = b->velocity();
    b->SetVelocity({0, v.y, 0});
}

void FollowPoints::FixedUpdate() {
    engine::Rigidbody* b = body.Get();
    if (!b) return;
    StopQueue* queue = stopQueue.Get();
    if ((queue && queue->IsStopped()) || mode == Mode::Stop || !positions || positions->empty()) {
        Halt();
        return;
    }
    PathPoints& points = *positions;
    float threshold = points.size() == 1 ? stopDistance : kCornerDistance;
    const glm::vec3 here = transform()->position();
    // One step may drop several points. Each pass either erases one or returns, so the loop ends.
    for (;;) {
        if (DistanceXZ(here, points.front()) < threshold) {
            points.erase(points.begin());
            if (points.empty()) {
                Halt();
                return;
            }
            // The next point has just become the last, so its own radius applies: with
            // stopDistance 1, a body 0.8 away stops here, though at a corner it would have kept
            // going.
            if (points.size() == 1) threshold = stopDistance;
            continue;
        }
        const glm::vec3 aim(points.front().x, here.y, points.front().z);
        const glm::vec3 toAim = aim - b->position();
        const glm::vec3 flat(toAim.x, 0, toAim.z);
        const float flatLength = glm::length(flat);
        // Directly over the point there is no heading to normalise, so the old rotation stays.
        if (flatLength > 1e-5f) {
            const glm::quat look = glm::quatLookAtLH(flat / flatLength, glm::vec3(0, 1, 0));
            // A quaternion and its negative are the same rotation, hence the absolute value; a
            // rotation that already matches is not written again.
            if (std::fabs(glm::dot(look, transform()->rotation())) < 1.0f - 1e-6f)
                transform()->SetRotation(look);
        }
        const float length = glm::length(toAim);
        const glm::vec3 v = length > 1e-6f ? toAim / length * speed : glm::vec3(0);
        b->SetVelocity({v.x, b->velocity().y, v.z});
        return;
    }
}

void FollowPoints::Update() {
    engine::Animator* a = anim.Get();
    engine::Rigidbody* b = body.Get();
    if (!a || !b) return;
    const glm::vec3 v = b->velocity();
    static const int moveSpeed = engine::Animator::StringToHash("MoveSpeed");
    a->SetFloat(moveSpeed, glm::length(glm::vec3(v.x, 0, v.z)));
}
