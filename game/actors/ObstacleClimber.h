#pragma once
// ObstacleClimber: lets a body that is off land (in water or over nothing) climb onto
// land ahead of it, if that land is at most kMaxClimbHeight above the body. A climb moves
// the body in a straight line over the ground at overcomeSpeed to (hit x, 0, hit z), its
// height shaped by movementOvercomeCurve over normalised time, and holds the body's
// follower through stopQueue until it ends.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/actors/HeightCurve.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/StopQueue.h"

class ObstacleClimber final : public engine::Component {
public:
    static constexpr float kMaxClimbHeight = 3;  // world units above the body

    engine::Ref<GroundTypeDetection> groundForwardDetection;
    engine::Ref<GroundTypeDetection> groundUnderDetection;
    bool isOvercoming = false;
    engine::Ref<engine::Rigidbody> body;
    float overcomeSpeed = 5;  // world units per second
    HeightCurve movementOvercomeCurve;
    engine::Ref<engine::Animator> anim;  // receives the trigger "Grip"
    engine::Ref<StopQueue> stopQueue;
    float overcomeStartTime = 0;      // game time
    float timeToOvercomeCurrent = 0;  // seconds
    glm::vec3 overcomePositionStart{0.0f};
    glm::vec3 targetOvercomePosition{0.0f};

    // True during a climb; the predicate this climber puts into stopQueue.
    bool GetIsOverComing() { return isOvercoming; }

    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("groundForwardDetection", &ObstacleClimber::groundForwardDetection);
        r.Field("groundUnderDetection", &ObstacleClimber::groundUnderDetection);
        r.Field("body", &ObstacleClimber::body);
        r.Field("overcomeSpeed", &ObstacleClimber::overcomeSpeed);
        r.Field("movementOvercomeCurve", &ObstacleClimber::movementOvercomeCurve);
        r.Field("anim", &ObstacleClimber::anim);
        r.Field("stopQueue", &ObstacleClimber::stopQueue);
    }

private:
    void TryStartClimb();
    void Step();
};
