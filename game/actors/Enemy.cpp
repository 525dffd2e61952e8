#include "game/actors/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/actors/SpawnWhenReachGround.h"
#include "game/actors/SpeedManager.h"
#include "game/core/CoreDef.h"

ENGINE_REGISTER_TYPE(Enemy);

void Enemy::Setup(RunnersAllyLogic* targets) {
    targetsList = targets;
    if (SpawnWhenReachGround* carrier = GetComponent<SpawnWhenReachGround>()) carrier->Setup(targets);
}

void Enemy::Start() { ReadTuning(); }

// Tuning is read-only at run time: read it once. Without a tuning asset (already logged by
// the lookup) the newly created asset's values stand.
void Enemy::ReadTuning() {
    const ::CoreDef* def = CoreDef();
    if (!def) return;
    startFollowDistance_ = def->aiStartFollowDistance;
    stopFollowDistance_ = def->aiStopFollowDistance;
    if (const engine::GameObject* runner = def->runnerAllyPrefab.Get())
        if (const SpeedManager* speed = runner->GetComponentInChildren<SpeedManager>(true))
            runnerTopSpeed_ = speed->speedOnSolid;
}

void Enemy::ClearRoute() {
    // In place: the list may be shared with the finder that made it.
    if (FollowPoints* f = followPoints.Get(); f && f->positions) f->positions->clear();
}

void Enemy::Update() {
    RunnersAllyLogic* runners = targetsList.Get();
    if (!runners || !runners->mainRunner) return;
    const float now = float(Time().time);

    float delay;
    if (RunnerAlly* chased = target.Get())
        delay = chased->state == RunnerAlly::State::Dead ? 0 : timeCheckWhenChasing;
    else
        // The earliest a runner at the last nearest distance could come into range; negative
        // (every frame) while one already was.
        delay = (closestTargetDistance - startFollowDistance_) / (runnerTopSpeed_ + kRunnerTopSpeedMargin);
    if (now > timeLastCheck + delay && timeCanChaseAgain < now) EvaluateTargets(*runners, now);

    if (target) Chase(now);

    if (engine::Animator* a = anim.Get()) {
        static const int isInWater = engine::Animator::StringToHash("IsInWater");
        const GroundTypeDetection* ground = groundDetection.Get();
        a->SetBool(isInWater, !ground || ground->currentType != GroundTypeDetection::Type::Solid);
    }
}

void Enemy::EvaluateTargets(RunnersAllyLogic& runners, float now) {
    const glm::vec3 here = transform()->position();
    RunnerAlly* main = runners.mainRunner.Get();
    closestTargetDistance = glm::distance(here, main->transform()->position());
    if (closestTargetDistance < startFollowDistance_) target = main;  // whatever its state
    for (const engine::Ref<RunnerAlly>& ref : runners.followers) {
        RunnerAlly* follower = ref.Get();
        if (!follower || follower->state != RunnerAlly::State::Alive) continue;
        const float d = glm::distance(here, follower->transform()->position());
        if (d < closestTargetDistance) {
            closestTargetDistance = d;
            if (d < startFollowDistance_) target = follower;
        }
    }
    timeLastCheck = now;
}

void Enemy::Chase(float now) {
    RunnerAlly* chased = target.Get();
    if (chased->state != RunnerAlly::State::Alive) {
        ClearRoute();
        target = nullptr;
        return;
    }
    const glm::vec3 at = chased->transform()->position();
    PathFinder* finder = pathFinder.Get();
    FollowPoints* follower = followPoints.Get();
    if (finder) {
        finder->SetTarget(at);
        if (follower) follower->positions = finder->GetPath();
    }
    const float h = FollowPoints::DistanceXZ(transform()->position(), at);
    if (h < attackRange) {
        if (anim) anim->SetTrigger("Attack");
        target = nullptr;
        ClearRoute();
        timeCanChaseAgain = now + waitTimeAfterKill;
        if (RemoveAfterTime* remover = removeAfterTime.Get(); remover && remover->timeToremove < 0)
            remover->timeToremove = now + delayRemoveAfterKill;
        // Last: the death reaches the runners' logic, which may hand the lead on at once.
        chased->Die();
    } else if (h > stopFollowDistance_) {
        ClearRoute();
        target = nullptr;
    }
}
