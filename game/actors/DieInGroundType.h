#pragma once
// DieInGroundType: kills its object once the watched detection has read deathType for
// longer than delayToDie seconds of game time. A runner dies its own death (RunnerAlly::Die:
// its runners' logic hears of it and its body is removed as after any death); any other
// object is given back through the pools (a pooled one to its pool, others destroyed).
// Leaving that ground for a frame cancels the timer; the next stay starts it from zero.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/actors/GroundTypeDetection.h"

class DieInGroundType final : public engine::Component {
public:
    GroundTypeDetection::Type deathType = GroundTypeDetection::Type::Unknown;
    engine::Ref<GroundTypeDetection> groundTypeDetection;
    float delayToDie = 0.25f;  // seconds of game time
    float timeStartDeath = 0;  // game time at which the current stay began
    bool isDying = false;

    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("deathType", &DieInGroundType::deathType);
        r.Field("groundTypeDetection", &DieInGroundType::groundTypeDetection);
        r.Field("delayToDie", &DieInGroundType::delayToDie);
        r.Field("timeStartDeath", &DieInGroundType::timeStartDeath);
        r.Field("isDying", &DieInGroundType::isDying);
    }

private:
    void Kill();
};
