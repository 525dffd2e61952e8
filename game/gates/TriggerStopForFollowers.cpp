/*
 * Holds the main runner through the predicate that Start registers with GateLink, which reports
 * isStopped. OnTriggerEnter raises that flag; Update then polls the awaited runners and lowers it
 * once none is missing. Meanwhile ChooseHint puts the marker on a missing runner and MoveHint
 * carries it to the main runner. A set followerToShowLink means that a flight is under way.
 */
#include "game/gates/TriggerStopForFollowers.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/gates/GateLink.h"

ENGINE_REGISTER_TYPE(TriggerStopForFollowers);

namespace {
bool IsFollower(const RunnersAllyLogic& logic, const RunnerAlly* runner) {
    return std::any_of(logic.followers.begin(), logic.followers.end(),
                       [runner](const engine::Ref<RunnerAlly>& f) { return f.Get() == runner; });
}

// Lands exactly on target instead of overshooting: with 3 units left and a maxDelta of 5 it
// returns target. The zero test keeps the division defined even for a negative maxDelta.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 d = target - current;
    const float length = glm::length(d);
    if (length <= maxDelta || length == 0) return target;
    return current + d / length * maxDelta;
}
}  // namespace

void TriggerStopForFollowers::Start() {
    allyLogic = GateLink::Register(*this, "TriggerStopForFollowers",
                                   StopQueue::Predicate::Bind(this, &TriggerStopForFollowers::IsStopped));
    ShowMarker(false);
}

void TriggerStopForFollowers::ShowMarker(bool shown) {
    if (engine::Transform* marker = moveFromFollowersToMain.Get()) marker->gameObject()->SetActive(shown);
}

void TriggerStopForFollowers::OnTriggerEnter(engine::Collider& other) {
    // Trigger callbacks reach disabled components too: a released gate stays open.
    if (!enabled() || isStopped) return;
    if (GateLink::IsMainRunner(allyLogic.Get(), other)) isStopped = true;
}

// A runner that has been destroyed died first. A runner that took the lead cannot join
// the followers any more: waiting for it would hold the gate for ever.
bool TriggerStopForFollowers::IsGathered(const RunnerAlly* runner) const {
    // Dereferenced unchecked below: Update, from which the calls come, has already returned when
    // there is no logic.
    const RunnersAllyLogic* logic = allyLogic.Get();
    return !runner || runner->state == RunnerAlly::State::Dead || runner == logic->mainRunner.Get() ||
           IsFollower(*logic, runner);
}

void TriggerStopForFollowers::Update() {
    RunnersAllyLogic* logic = allyLogic.Get();
    RunnerAlly* main = logic ? logic->mainRunner.Get() : nullptr;
    // Without a main runner nothing is judged: isStopped keeps its value until a later frame has
    // one.
    if (!main) {
        ShowMarker(false);
        return;
    }
    if (!isStopped) return;

    RunnerAlly* shown = followerToShowLink.Get();
    // Joining the followers does not cut a flight short; only a lost, dead or leading runner is
    // replaced here. The emptiness test protects the modulo in ChooseHint.
    if ((!shown || shown->state == RunnerAlly::State::Dead || shown == main) && !alliesToWait.empty())
        ChooseHint();
    if (followerToShowLink) MoveHint(*main);

    // The first missing runner ends the check. With an empty list the gate opens in the first
    // Update that gets here.
    for (const engine::Ref<RunnerAllySpawn>& spawn : alliesToWait)
        if (spawn && !IsGathered(spawn->allyInstance.Get())) return;
    isStopped = false;
    SetEnabled(false);
    followerToShowLink = nullptr;
    ShowMarker(false);
}

void TriggerStopForFollowers::ChooseHint() {
    // Advances before use: with three entries and the initial index 0, the hints go to entries 1,
    // 2, 0 and so on.
    indexFollowerToLink = (indexFollowerToLink + 1) % int32_t(alliesToWait.size());
    const RunnerAllySpawn* spawn = alliesToWait[size_t(indexFollowerToLink)].Get();
    RunnerAlly* runner = spawn ? spawn->allyInstance.Get() : nullptr;
    followerToShowLink = runner;
    engine::Transform* marker = moveFromFollowersToMain.Get();
    if (IsGathered(runner) || !marker) {
        // The next marker is tried in the next frame.
        followerToShowLink = nullptr;
        ShowMarker(false);
        return;
    }
    marker->SetPosition(runner->transform()->position());
    ShowMarker(true);
}

void TriggerStopForFollowers::MoveHint(const RunnerAlly& main) {
    engine::Transform* marker = moveFromFollowersToMain.Get();
    if (!marker) return;
    const glm::vec3 to = main.transform()->position();
    // The target is read anew each frame, so the marker follows a moving main runner. A frame of
    // 0.02 s allows a step of 1 unit.
    const glm::vec3 at = MoveTowards(marker->position(), to, float(Time().deltaTime) * kHintSpeed);
    marker->SetPosition(at);
    const glm::vec3 d = at - to;
    // The engine's vector equality: a squared distance below 1e-10.
    if (glm::dot(d, d) < 1e-10f) {
        // An empty link makes the next Update choose another runner.
        followerToShowLink = nullptr;
        ShowMarker(false);
    }
}
