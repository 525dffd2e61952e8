#pragma once
// TriggerStopForIslandDrawn: the island gate. The main runner entering the gate's trigger
// volume (on this object) before islandToWait has started its reveal is held, with
// activateWhenStopped shown, until the island's runners exist (its DidSpawn).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/gates/IslandSpawn.h"

class TriggerStopForIslandDrawn final : public engine::Component {
public:
    engine::Ref<IslandSpawn> islandToWait;
    engine::Ref<engine::GameObject> activateWhenStopped;  // the hint, shown while holding
    engine::Ref<RunnersAllyLogic> allyLogic;              // found before the first frame
    bool isStopped = false;

    bool IsStopped() { return isStopped; }
    void DidSpawn();

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("islandToWait", &TriggerStopForIslandDrawn::islandToWait);
        r.Field("activateWhenStopped", &TriggerStopForIslandDrawn::activateWhenStopped);
        r.Field("allyLogic", &TriggerStopForIslandDrawn::allyLogic);
        r.Field("isStopped", &TriggerStopForIslandDrawn::isStopped);
        r.Method("DidSpawn", &TriggerStopForIslandDrawn::DidSpawn);
    }

private:
    void ShowHint(bool shown);
    int didSpawnToken_ = 0;  // of this gate's listener on the island's DidSpawn
};
