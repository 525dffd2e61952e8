#pragma once
// TriggerStopForFollowers: the followers gate. The main runner entering the gate's trigger
// volume (on this object) is held until every runner of alliesToWait has joined the
// followers, died or become the main runner; then the gate opens for good (disabled).
// While it holds, the hint marker flies from one missing runner after the other to the
// main runner at kHintSpeed, and is hidden otherwise.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/actors/RunnerAlly.h"
#include "game/actors/RunnerAllySpawn.h"
#include "game/actors/RunnersAllyLogic.h"

class TriggerStopForFollowers final : public engine::Component {
public:
    static constexpr float kHintSpeed = 50;  // world units per second of game time

    engine::Ref<RunnersAllyLogic> allyLogic;  // found before the first frame
    std::vector<engine::Ref<RunnerAllySpawn>> alliesToWait;
    engine::Ref<engine::Transform> moveFromFollowersToMain;  // the hint marker
    bool isStopped = false;
    int32_t indexFollowerToLink = 0;  // into alliesToWait: the runner last chosen for the hint
    engine::Ref<RunnerAlly> followerToShowLink;

    bool IsStopped() { return isStopped; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("allyLogic", &TriggerStopForFollowers::allyLogic);
        r.Field("alliesToWait", &TriggerStopForFollowers::alliesToWait);
        r.Field("moveFromFollowersToMain", &TriggerStopForFollowers::moveFromFollowersToMain);
        r.Field("isStopped", &TriggerStopForFollowers::isStopped);
        r.Field("indexFollowerToLink", &TriggerStopForFollowers::indexFollowerToLink);
        r.Field("followerToShowLink", &TriggerStopForFollowers::followerToShowLink);
    }

private:
    bool IsGathered(const RunnerAlly* runner) const;
    void ChooseHint();
    void MoveHint(const RunnerAlly& main);
    void ShowMarker(bool shown);
};
