#pragma once
// UIMenu: the game's layer over the toolkit's menu. Every game screen derives from it; the
// UI root hands it the application shell once, at its own creation (Setup), before the
// screen is first shown, whether the screen's object is active or not. A screen with a
// CanvasGroup on its object takes touches only while shown: from Hide on (its hide
// animation included) touches pass through it.
#include "engine/core/Ref.h"
#include "toolkit/ui/UIMenuBase.h"

class AppController;

class UIMenu : public Tessel::UI::UIMenuBase {
public:
    engine::Ref<AppController> appController;  // set by Setup, not authored

    template <class R>
    static void Reflect(R& r) {
        Tessel::UI::UIMenuBase::Reflect(r);
    }

    // Stores the shell, then OnSetup().
    void Setup(AppController* controller);

    void Show() override;
    void Hide() override;

protected:
    // Where a screen subscribes to the game and prepares itself; once.
    virtual void OnSetup() {}
    // The shell; nullptr (and an assert: a programmer's mistake) before Setup gave one.
    AppController* App() const;
};
