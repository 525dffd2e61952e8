#include "game/screens/UIPause.h"

#include "engine/core/GameObject.h"
#include "game/core/IInputsListener.h"
#include "game/level/AppController.h"

ENGINE_REGISTER_TYPE(UIPause);

void UIPause::OnSetup() {
    if (Tessel::PauseController* pause = pauseController.Get()) {
        tokens_[0] = pause->onGamePaused.Add(this, &UIPause::OnPaused);
        tokens_[1] = pause->onGameResumed.Add(this, &UIPause::OnResumed);
    }
    if (AppController* app = appController.Get())
        tokens_[2] = app->onGameExited.Add(this, &UIPause::OnGameExited);
}

void UIPause::OnDestroy() {
    if (Tessel::PauseController* pause = pauseController.Get()) {
        pause->onGamePaused.Remove(tokens_[0]);
        pause->onGameResumed.Remove(tokens_[1]);
    }
    if (AppController* app = appController.Get()) app->onGameExited.Remove(tokens_[2]);
}

// A level started again is started anew by the pause controller's owner (GamePause).
void UIPause::OnGameExited() {
    Tessel::PauseController* pause = pauseController.Get();
    if (!pause) return;
    if (pause->Paused() || pause->Resuming()) {
        // At once: no countdown for a level that is being left.
        const int countdown = pause->resumingCountdown;
        pause->resumingCountdown = 0;
        pause->Resume();
        pause->resumingCountdown = countdown;
    }
    pause->StopGame();
}

void UIPause::OnPaused() {
    EndStroke();
    Show();
}

void UIPause::OnResumed() {
    if (gameObject()->activeSelf()) Hide();
}

// The stroke's up reaches the player now (its land counts, its slow motion ends); the
// input controller then forgets the touch, so the finger still down paints nothing more.
void UIPause::EndStroke() {
    InputController* input = inputController.Get();
    if (!input || !input->downValid) return;
    input->downValid = false;
    AppController* app = appController.Get();
    CoreController* core = app ? app->coreGame.Get() : nullptr;
    if (IInputsListener* listener = core ? core->GetCurrentInputsListener() : nullptr) listener->InputUp();
}

// The controller's resumed event hides the panel.
void UIPause::Resume() {
    if (Tessel::PauseController* pause = pauseController.Get())
        pause->Resume();
    else
        OnResumed();
}

// Leaving the level ends the pause (OnGameExited).
void UIPause::Restart() {
    if (AppController* app = App()) app->Restart();
}

void UIPause::BackToMenu() {
    if (AppController* app = App()) app->Quit();
}

bool UIPause::OnBack() {
    Resume();
    return true;
}
