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
}

void UIPause::OnDestroy() {
    if (Tessel::PauseController* pause = pauseController.Get()) {
        pause->onGamePaused.Remove(tokens_[0]);
        pause->onGameResumed.Remove(tokens_[1]);
    }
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

void UIPause::Restart() {
    Resume();
    if (AppController* app = App()) app->Restart();
}

void UIPause::BackToMenu() {
    Resume();
    // Back at the menu no level is played: a later loss of focus must not pause anything.
    if (Tessel::PauseController* pause = pauseController.Get()) pause->StopGame();
    if (AppController* app = App()) app->Quit();
}

bool UIPause::OnBack() {
    Resume();
    return true;
}
