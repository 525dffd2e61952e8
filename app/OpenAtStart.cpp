/*
 * Carries out the --open request at three moments. GameApp calls UseInputButtons while it builds
 * the scene, Start opens the debug menu or the ad, and Update waits for play before pressing
 * erase. A missing debug switch or ads controller is logged and the run goes on.
 */
#include "app/OpenAtStart.h"

#include "engine/core/Log.h"
#include "game/core/CoreDef.h"
#include "game/level/AppController.h"
#include "game/screens/UIHud.h"
#include "toolkit/foundation/ComponentsUtils.h"
#include "toolkit/services/AdsController.h"
#include "toolkit/ui/UIDebugToggle.h"

ENGINE_REGISTER_TYPE(OpenAtStart);

namespace {
template <class T>
T* InScene(AppController& app) {
    return Tessel::ComponentsUtils::FindInScene<T>(&app);
}
}  // namespace

// The tuning asset is read-only for the game; this preview of the other input tuning is the
// one place that changes it, for the run that asked.
void OpenAtStart::UseInputButtons(AppController& app) {
    // Without a core game or its definition nothing changes. The flags are set on the definition
    // itself, so whatever reads that object sees them.
    CoreController* core = app.coreGame.Get();
    if (!core || !core->def) return;
    auto& def = const_cast<CoreDef&>(*core->def);
    def.isInputButton = true;
    def.showInputButton = true;
}

void OpenAtStart::Start() {
    AppController* shell = app.Get();
    if (!shell) return;
    if (what == "debug") {
        if (auto* toggle = InScene<Tessel::UI::UIDebugToggle>(*shell))
            toggle->SetEnabled(true);
        else
            engine::Log::Error("--open debug: the scene has no debug switch");
    } else if (what == "ad") {
        if (auto* ads = InScene<Tessel::Ads::AdsController>(*shell))
            ads->ShowVideoAd([](Tessel::Ads::AdResult result) {
                engine::Log::Info("--open ad: the mock ad ended with " + std::to_string(int(result)));
            });
        else
            engine::Log::Error("--open ad: the scene has no AdsController");
    }
}

// Polls until play has started. `pressed_` is set before the HUD is looked up, so the press is
// tried once, whether or not a HUD is found.
void OpenAtStart::Update() {
    AppController* shell = app.Get();
    CoreController* core = shell ? shell->coreGame.Get() : nullptr;
    if (what != "erase" || pressed_ || !core || core->GameStateMachine.CurrentState() != &core->GS_STARTED)
        return;
    pressed_ = true;
    if (auto* hud = InScene<UIHud>(*shell)) hud->UnpaintButton();
}
