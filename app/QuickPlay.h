#pragma once
// QuickPlay: stands in for the menus and result screens until they exist. It starts each
// level the shell has warmed up at once and, endDelay seconds of unscaled time after the
// level is won or lost, leaves it through the shell (Quit), which warms up the saved
// level (the next one after a win, the same after a loss) to be started in turn.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AppController;

class QuickPlay final : public engine::Component {
public:
    engine::Ref<AppController> app;
    float endDelay = 2;  // unscaled seconds the outcome stays on screen

    void Start() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("app", &QuickPlay::app);
        r.Field("endDelay", &QuickPlay::endDelay);
    }

private:
    void OnEnded();

    bool ended_ = false;
    double endedAt_ = 0;
};
