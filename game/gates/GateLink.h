#pragma once
// GateLink: what every section gate does the same way. A gate finds the runners' logic on
// its object or nearest ancestor and puts its predicate into that logic's stopMainRunner
// queue; a gate's volume reacts only to the runner that is the main runner at that moment.
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/actors/StopQueue.h"

class GateLink {
public:
    // The logic found (nullptr when there is none). `isStopped` joins its gates' queue; a
    // warning naming `gateType` and the object says when there is no logic or no queue.
    static RunnersAllyLogic* Register(engine::Component& gate, const std::string& gateType,
                                      StopQueue::Predicate isStopped);
    // True when the RunnerAlly on `other`'s object or nearest ancestor is the logic's main runner.
    static bool IsMainRunner(const RunnersAllyLogic* logic, const engine::Collider& other);
};
