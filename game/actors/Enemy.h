#pragma once
// Enemy: hunts the main runner and the followers of one RunnersAllyLogic (never the
// waiting runners). It picks the nearest runner closer than CoreDef.aiStartFollowDistance
// (3D), chases it along its PathFinder's routes, kills it within attackRange (horizontal),
// then rests waitTimeAfterKill seconds before it looks again. A chase ends when the target
// dies, wins or gets farther than aiStopFollowDistance (horizontal). Without a target it
// looks again only when a runner could first have come into range. Times are game time.
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "game/actors/FollowPoints.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/PathFinder.h"
#include "game/actors/RemoveAfterTime.h"
#include "game/actors/RunnerAlly.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/core/CoreBehaviour.h"

class Enemy final : public CoreBehaviour {
public:
    static constexpr float kRunnerTopSpeedMargin = 2;  // added to the runners' top speed

    engine::Ref<FollowPoints> followPoints;
    engine::Ref<RunnersAllyLogic> targetsList;  // set by Setup
    engine::Ref<RunnerAlly> target;
    engine::Ref<engine::Collider> collider;  // authored; the hunt does not read it
    engine::Ref<PathFinder> pathFinder;
    engine::Ref<engine::Animator> anim;  // trigger "Attack", bool "IsInWater"
    engine::Ref<GroundTypeDetection> groundDetection;
    float waitTimeAfterKill = 1;                   // seconds
    float attackRange = 2;                         // world units, horizontal
    engine::Ref<RemoveAfterTime> removeAfterTime;  // optional: removal after the first kill
    float delayRemoveAfterKill = 0.5f;             // seconds
    float timeLastCheck = 0;                       // game time
    float timeCheckWhenChasing = 0.5f;             // seconds
    float closestTargetDistance = 0;               // world units, at the last evaluation
    float timeCanChaseAgain = 0;                   // game time

    // Whoever creates the enemy names the runners it hunts. A carrier on this object hands
    // them on to the enemies it releases.
    void Setup(RunnersAllyLogic* targets);
    bool HasTarget() const { return static_cast<bool>(target); }

    void Start() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        CoreBehaviour::Reflect(r);
        r.Field("followPoints", &Enemy::followPoints);
        r.Field("targetsList", &Enemy::targetsList);
        r.Field("target", &Enemy::target);
        r.Field("collider", &Enemy::collider);
        r.Field("pathFinder", &Enemy::pathFinder);
        r.Field("anim", &Enemy::anim);
        r.Field("groundDetection", &Enemy::groundDetection);
        r.Field("waitTimeAfterKill", &Enemy::waitTimeAfterKill);
        r.Field("attackRange", &Enemy::attackRange);
        r.Field("removeAfterTime", &Enemy::removeAfterTime);
        r.Field("delayRemoveAfterKill", &Enemy::delayRemoveAfterKill);
        r.Field("timeLastCheck", &Enemy::timeLastCheck);
        r.Field("closestTargetDistance", &Enemy::closestTargetDistance);
        r.Field("timeCanChaseAgain", &Enemy::timeCanChaseAgain);
    }

private:
    void ReadTuning();
    void EvaluateTargets(RunnersAllyLogic& runners, float now);
    void Chase(float now);
    void ClearRoute();

    float startFollowDistance_ = 30;
    float stopFollowDistance_ = 30;
    float runnerTopSpeed_ = 15;
};
