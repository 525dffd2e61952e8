#pragma once
// GateFeedback: a gate's hold and release made visible and audible, on the gate's object
// beside its trigger (the followers, island or enemy-isolated gate, whichever is there).
// The frame a gate begins to hold the lead it plays fxOnHold; the frame it lets go it plays
// fxOnOpen and hides `model` (the gate's own look, which shows its rule until then).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "toolkit/feedback/FX.h"

class GateFeedback final : public engine::Component {
public:
    // After the gates have judged this frame.
    static constexpr int kExecutionOrder = 60;

    engine::Ref<Tessel::FX> fxOnHold;  // template
    engine::Ref<Tessel::FX> fxOnOpen;  // template
    engine::Ref<engine::GameObject> model;
    bool wasStopped = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("fxOnHold", &GateFeedback::fxOnHold);
        r.Field("fxOnOpen", &GateFeedback::fxOnOpen);
        r.Field("model", &GateFeedback::model);
    }

    void Start() override;
    void Update() override;

private:
    engine::Delegate<bool()> isStopped_;
};
