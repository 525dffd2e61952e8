/*
 * Moves the game toward the requested screen by reading its state each frame and pressing the
 * button that state calls for. Other states are waited out, and for the menu nothing is pressed.
 */
#include "app/ScreenRoute.h"

#include "engine/core/Engine.h"
#include "game/autoplay/SectionSolution.h"
#include "game/level/AppController.h"
#include "game/screens/UICoreGame.h"
#include "game/screens/UIRootController.h"

ENGINE_REGISTER_TYPE(ScreenRoute);

void ScreenRoute::Update() {
    CoreController* core = app ? app->coreGame.Get() : nullptr;
    if (!core || screen == ShownScreen::Menu) return;
    GameStateType* state = core->GameStateMachine.CurrentState();
    if (state == &core->GS_WARMUP) {
        presser_.PressStart(GetEngine());
    } else if (screen == ShownScreen::Pause && state == &core->GS_STARTED) {
        UIRootController* root = ScreenPresser::FindRoot(GetEngine());
        UICoreGame* display = root ? root->coreGame.Get() : nullptr;
        // Tried again each frame until the pause controller reports the pause; without that check
        // the button would be pressed on every frame.
        if (display && !(display->pauseController && display->pauseController->Paused()))
            presser_.Press(GetEngine(), display, "PauseGame");
    }
}

void ScreenRoute::EraseStartLand(SectionSolution& solution) {
    solution.strokes = {SweepStroke({-10.5f, -7.0f}, {10.5f, 5.0f}, 2.0f, 0.2f, 3.0f)};
    solution.timeLimit = 15;
}
