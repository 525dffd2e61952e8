/*
 * Closes the gate on a trigger contact and opens it on an event instead of polling. Start
 * registers the IsStopped predicate and subscribes to the island's DidSpawn; OnTriggerEnter raises
 * isStopped while the island has not spawned, and DidSpawn lowers it again.
 */
#include "game/gates/TriggerStopForIslandDrawn.h"

#include "engine/core/Log.h"
#include "game/gates/GateLink.h"

ENGINE_REGISTER_TYPE(TriggerStopForIslandDrawn);

void TriggerStopForIslandDrawn::Start() {
    allyLogic = GateLink::Register(*this, "TriggerStopForIslandDrawn",
                                   StopQueue::Predicate::Bind(this, &TriggerStopForIslandDrawn::IsStopped));
    if (IslandSpawn* island = islandToWait.Get())
        didSpawnToken_ = island->DidSpawn.Add(this, &TriggerStopForIslandDrawn::DidSpawn);
    else
        engine::Log::Warning("TriggerStopForIslandDrawn " + gameObject()->name +
                             ": no islandToWait; the gate never closes");
    ShowHint(false);
}

// A token of 0 means that Start added no listener. Removing it keeps the island from calling into
// a destroyed gate.
void TriggerStopForIslandDrawn::OnDestroy() {
    if (IslandSpawn* island = islandToWait.Get(); island && didSpawnToken_)
        island->DidSpawn.Remove(didSpawnToken_);
}

void TriggerStopForIslandDrawn::ShowHint(bool shown) {
    if (engine::GameObject* hint = activateWhenStopped.Get()) hint->SetActive(shown);
}

void TriggerStopForIslandDrawn::OnTriggerEnter(engine::Collider& other) {
    // Without an island nothing could open the gate again.
    const IslandSpawn* island = islandToWait.Get();
    if (isStopped || !island || island->hasSpawned) return;
    if (!GateLink::IsMainRunner(allyLogic.Get(), other)) return;
    isStopped = true;
    ShowHint(true);
}

void TriggerStopForIslandDrawn::DidSpawn() {
    isStopped = false;
    ShowHint(false);
}
