/*
 * Alternates between waiting for a climb and performing one. Waiting, it compares the two ground
 * detectors; once land lies ahead but not below, it records start, target and duration, and later
 * frames derive the body's position from those alone. The stop added at the start must be matched
 * by the removal at the end, or the follower's queue keeps the predicate.
 */
#include "game/actors/ObstacleClimber.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/StopQueue.h"

ENGINE_REGISTER_TYPE(ObstacleClimber);

void ObstacleClimber::Update() {
    if (!isOvercoming) TryStartClimb();
    // Tested afresh rather than with an else, so a new climb takes its first step in the same
    // frame.
    if (isOvercoming) Step();
}

void ObstacleClimber::TryStartClimb() {
    GroundTypeDetection* under = groundUnderDetection.Get();
    GroundTypeDetection* ahead = groundForwardDetection.Get();
    engine::Rigidbody* b = body.Get();
    if (!under || !ahead || !b) return;
    using Type = GroundTypeDetection::Type;
    // Requiring Solid ahead also guarantees that its info holds a real hit.
    if (under->currentType == Type::Solid || ahead->currentType != Type::Solid) return;
    const glm::vec3 hit = ahead->info.point;
    const glm::vec3 start = b->position();
    // Only rises are limited: from y = -1, land at 1.5 is accepted and land at 2.5 refused.
    if (hit.y > start.y && hit.y - start.y > kMaxClimbHeight) return;

    // Fully painted land lies at height 0: the climb always ends there.
    targetOvercomePosition = glm::vec3(hit.x, 0, hit.z);
    overcomeStartTime = float(Time().time);
    overcomePositionStart = start;
    timeToOvercomeCurrent =
        overcomeSpeed > 0 ? glm::distance(start, targetOvercomePosition) / overcomeSpeed : 0;
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Grip");
    isOvercoming = true;
    if (StopQueue* q = stopQueue.Get())
        q->AddStop(StopQueue::Predicate::Bind(this, &ObstacleClimber::GetIsOverComing));
}

void ObstacleClimber::Step() {
    engine::Rigidbody* b = body.Get();
    if (!b) return;
    const glm::vec3 d = targetOvercomePosition - overcomePositionStart;
    // A climb of no length (or no speed) is over at once.
    const float t =
        timeToOvercomeCurrent > 0 ? (float(Time().time) - overcomeStartTime) / timeToOvercomeCurrent : 1;
    const float c = movementOvercomeCurve.Evaluate(t);
    // The curve scales the height difference, so it must read 1 at time 1 to finish at height 0.
    // From y = -2, a value of 0.5 gives -1.
    b->MovePosition(overcomePositionStart + glm::vec3(d.x * t, d.y * c, d.z * t));
    if (t >= 1) {
        isOvercoming = false;
        if (StopQueue* q = stopQueue.Get())
            q->RemoveStop(StopQueue::Predicate::Bind(this, &ObstacleClimber::GetIsOverComing));
    }
}
