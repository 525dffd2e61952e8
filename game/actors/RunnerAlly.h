#pragma once
// RunnerAlly: one of the player's runners, on the root of the runner template. It runs
// the routes its FollowPoints is given, shows swimming when off land, dies once (held
// still for good, its body removed after delayToRemoveAfterKill when it has a
// RemoveAfterTime) and celebrates a won section. Dead and Invincible are terminal.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "toolkit/feedback/FX.h"

#include "engine/render/Animator.h"
#include "game/actors/FollowPoints.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/RemoveAfterTime.h"
#include "game/actors/SpeedManager.h"

class RunnerAlly final : public engine::Component {
public:
    enum class State : int32_t { Alive = 0, Dead = 1, Invincible = 2 };

    engine::Ref<FollowPoints> followPoints;         // its stopQueue is the runner's stop queue
    engine::CallbackList<RunnerAlly*> DidDieEvent;  // raised once, with this runner
    engine::Ref<GroundTypeDetection> groundDetection;
    engine::Ref<SpeedManager> speedManager;
    engine::Ref<Tessel::FX> fxOnDeath;             // template; optional
    engine::Ref<RemoveAfterTime> removeAfterTime;  // optional
    float delayToRemoveAfterKill = 0.2f;           // seconds of game time
    engine::Ref<engine::Animator> anim;
    State state = State::Alive;

    void DidWin();
    void Die();
    bool IsDead() { return state == State::Dead; }

    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("followPoints", &RunnerAlly::followPoints);
        r.Field("groundDetection", &RunnerAlly::groundDetection);
        r.Field("speedManager", &RunnerAlly::speedManager);
        r.Field("fxOnDeath", &RunnerAlly::fxOnDeath);
        r.Field("removeAfterTime", &RunnerAlly::removeAfterTime);
        r.Field("delayToRemoveAfterKill", &RunnerAlly::delayToRemoveAfterKill);
        r.Field("anim", &RunnerAlly::anim);
        r.Field("state", &RunnerAlly::state);
        r.Method("DidWin", &RunnerAlly::DidWin);
        r.Method("Die", &RunnerAlly::Die);
    }
};

ENGINE_ENUM_VALUES(RunnerAlly::State, Alive, Dead, Invincible);
