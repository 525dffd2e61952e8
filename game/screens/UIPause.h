#pragma once
// UIPause: the pause panel over the in-game display. It follows the pause controller: shown
// when the game pauses (the pause button, the back key, the window losing focus), hidden
// when it resumes. On pausing, a stroke under the finger ends there, as if the finger had
// lifted, and the panel's full-screen backdrop keeps new touches from the ground, so play
// resumes with no stroke. Resume continues the level; Restart warms the same level up
// again and starts it; Menu goes back to the main menu with the same level warmed up.
// None of them changes the saved level. Whatever leaves the level (these buttons, a debug
// command) ends the pause with it: back at the menu nothing is paused or can be.
#include "engine/core/Ref.h"
#include "game/level/InputController.h"
#include "game/screens/UIMenu.h"
#include "toolkit/foundation/PauseController.h"

class UIPause final : public UIMenu {
public:
    engine::Ref<Tessel::PauseController> pauseController;
    engine::Ref<InputController> inputController;  // optional: the stroke to end on pausing

    template <class R>
    static void Reflect(R& r) {
        UIMenu::Reflect(r);
        r.Field("pauseController", &UIPause::pauseController);
        r.Field("inputController", &UIPause::inputController);
        r.Method("Resume", &UIPause::Resume);
        r.Method("Restart", &UIPause::Restart);
        r.Method("BackToMenu", &UIPause::BackToMenu);
    }

    void Resume();
    void Restart();
    void BackToMenu();

    // The back key resumes.
    bool OnBack() override;
    void OnDestroy() override;

protected:
    void OnSetup() override;

private:
    void OnPaused();
    void OnResumed();
    void OnGameExited();
    void EndStroke();

    int tokens_[3] = {};
};
