#pragma once
// UIFollowersGateGauge: the followers gate's gauge, on the UI its template carries over the
// gate. It reads the gate (never changes it): the bar fills towards the share of awaited
// runners the gate no longer waits for (joined the file, took the lead or died), the count
// shows "gathered/awaited", and once the gate has opened and the bar is full the panel
// hides. A gate that waits for nobody shows no panel. The canvas group is authored clear:
// the gauge shows from its first frame of play on, never before the alignment has placed
// it or the texts are set.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/gates/TriggerStopForFollowers.h"
#include "toolkit/ui/TextWrapper.h"
#include "toolkit/ui/UIIncrementableGauge.h"

class UIFollowersGateGauge final : public engine::Component {
public:
    engine::Ref<TriggerStopForFollowers> gate;
    engine::Ref<Tessel::UI::UIIncrementableGauge> gauge;
    engine::Ref<TextWrapper> count;          // optional
    engine::Ref<engine::CanvasGroup> group;  // clear while hidden
    engine::Ref<engine::GameObject> panel;   // deactivated once the open gate's bar is full

    template <class R>
    static void Reflect(R& r) {
        r.Field("gate", &UIFollowersGateGauge::gate);
        r.Field("gauge", &UIFollowersGateGauge::gauge);
        r.Field("count", &UIFollowersGateGauge::count);
        r.Field("group", &UIFollowersGateGauge::group);
        r.Field("panel", &UIFollowersGateGauge::panel);
    }

    // Awaited runners the gate no longer waits for, and all it awaits.
    int Gathered() const;
    int Awaited() const;

    void Update() override;

private:
    int shownGathered_ = -1;
    int shownAwaited_ = -1;
};
