/*
 * Compares the gate's list of awaited spawns with the runners' current state in Update, and drives
 * the bar, the text and the panel from the two counts. The bar's own progress feeds back: the
 * panel goes only once the bar has caught up.
 */
#include "game/screens/UIFollowersGateGauge.h"

#include <algorithm>
#include <string>

#include "game/actors/RunnerAlly.h"

ENGINE_REGISTER_TYPE(UIFollowersGateGauge);

namespace {
// As the gate judges it: gone, dead, in the lead or in the leader's file.
bool NoLongerAwaited(const RunnersAllyLogic* logic, const RunnerAlly* runner) {
    if (!runner || runner->state == RunnerAlly::State::Dead) return true;
    // Without the ally logic there is no file to look in, so only missing or dead runners count.
    if (!logic) return false;
    return runner == logic->mainRunner.Get() ||
           std::any_of(logic->followers.begin(), logic->followers.end(),
                       [runner](const engine::Ref<RunnerAlly>& f) { return f.Get() == runner; });
}
}  // namespace

int UIFollowersGateGauge::Awaited() const {
    const TriggerStopForFollowers* g = gate.Get();
    if (!g) return 0;
    // Empty entries are skipped here as in Gathered, so the gathered count cannot exceed this one.
    return int(std::count_if(g->alliesToWait.begin(), g->alliesToWait.end(),
                             [](const engine::Ref<RunnerAllySpawn>& s) { return bool(s); }));
}

int UIFollowersGateGauge::Gathered() const {
    const TriggerStopForFollowers* g = gate.Get();
    if (!g) return 0;
    int gathered = 0;
    for (const engine::Ref<RunnerAllySpawn>& spawn : g->alliesToWait)
        if (spawn && NoLongerAwaited(g->allyLogic.Get(), spawn->allyInstance.Get())) ++gathered;
    return gathered;
}

void UIFollowersGateGauge::Update() {
    const TriggerStopForFollowers* g = gate.Get();
    Tessel::UI::UIIncrementableGauge* bar = gauge.Get();
    engine::GameObject* shown = panel.Get();
    const int awaited = Awaited();
    // The gate's enabled flag goes off for good when it opens.
    const bool open = !g || !g->enabled();
    const bool done = open && bar && bar->CurrentValue() >= 1.0f;
    // Requiring someone to be awaited also keeps the division below from dividing by zero.
    const bool visible = awaited > 0 && bar && !done && (!shown || shown->activeInHierarchy());
    if (engine::CanvasGroup* clear = group.Get()) clear->SetAlpha(visible ? 1.0f : 0.0f);
    if (done && shown) shown->SetActive(false);
    if (!visible) return;

    // An open gate counts as complete. If it opened at 2 of 3, the bar would otherwise stop at
    // 0.67 and the panel would never be hidden.
    const int gathered = open ? awaited : Gathered();
    bar->SetTargetValue(float(gathered) / float(awaited), 0);
    // The text is rebuilt only when a number changes; the initial -1 values make the first visible
    // frame write it.
    if (gathered == shownGathered_ && awaited == shownAwaited_) return;
    shownGathered_ = gathered;
    shownAwaited_ = awaited;
    if (TextWrapper* text = count.Get())
        text->SetText(std::to_string(gathered) + "/" + std::to_string(awaited));
}
