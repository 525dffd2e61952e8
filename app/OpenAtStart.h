#pragma once
// OpenAtStart: what `--open` asks for, done before the first frame is drawn: the input
// tuning with the paint and erase buttons ("buttons"; "erase" also presses the erase button
// once play has started), the debug menu ("debug", through its switch, unlocked off the
// phones) or the interstitial mock video ad ("ad").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AppController;

class OpenAtStart final : public engine::Component {
public:
    engine::Ref<AppController> app;
    std::string what;

    template <class R>
    static void Reflect(R& r) {
        r.Field("app", &OpenAtStart::app);
        r.Field("what", &OpenAtStart::what);
    }

    // The tuning half of "buttons", before the scene's first frame.
    static void UseInputButtons(AppController& app);

    void Start() override;
    void Update() override;

private:
    bool pressed_ = false;
};
