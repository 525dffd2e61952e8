/*
 * Joins a gate to the runner logic above it and tells whether a collider belongs to that logic's
 * main runner; the logic that Register returns is what IsMainRunner expects.
 */
#include "game/gates/GateLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/actors/RunnerAlly.h"

RunnersAllyLogic* GateLink::Register(engine::Component& gate, const std::string& gateType,
                                     StopQueue::Predicate isStopped) {
    RunnersAllyLogic* logic = gate.gameObject()->GetComponentInParent<RunnersAllyLogic>(true);
    StopQueue* queue = logic ? logic->stopMainRunner.Get() : nullptr;
    if (!queue) {
        engine::Log::Warning(gateType + " " + gate.gameObject()->name +
                             (logic ? ": its RunnersAllyLogic has no stopMainRunner queue"
                                    : ": no RunnersAllyLogic on it or above it") +
                             "; the gate holds nobody");
        // Logic without a queue is still returned, so the gate can follow the main runner although
        // its predicate was not added.
        return logic;
    }
    queue->AddStop(std::move(isStopped));
    return logic;
}

bool GateLink::IsMainRunner(const RunnersAllyLogic* logic, const engine::Collider& other) {
    if (!logic || !logic->mainRunner) return false;
    const RunnerAlly* runner = other.gameObject()->GetComponentInParent<RunnerAlly>(true);
    // Compares with the main runner at the time of the call, so the answer changes when the lead
    // passes on.
    return runner && runner == logic->mainRunner.Get();
}
