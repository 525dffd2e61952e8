#include "game/screens/UIHud.h"

#include "engine/core/Assert.h"
#include "game/core/CoreDef.h"
#include "game/input/Player.h"
#include "game/level/AppController.h"

ENGINE_REGISTER_TYPE(UIHud);

void UIHud::Awake() {
    if (AppController* authored = app.Get()) Setup(authored);
}

void UIHud::Setup(AppController* appController) {
    ENGINE_ASSERT(appController, "UIHud " + gameObject()->name + ": Setup needs the application shell");
    if (setUp_) return;
    setUp_ = true;
    app = appController;
    CoreController* core = appController->coreGame.Get();
    ENGINE_ASSERT(core, "UIHud " + gameObject()->name + ": the shell has no core game");
    core->onGameStarted.Add(this, &UIHud::Show);
    core->onGameWon.Add(this, &UIHud::Hide);
    core->onGameOver.Add(this, &UIHud::Hide);
    appController->onGameExited.Add(this, &UIHud::Hide);
}

Player* UIHud::CurrentPlayer() const {
    AppController* shell = app.Get();
    CoreController* core = shell ? shell->coreGame.Get() : nullptr;
    engine::GameObject* player = core ? core->CurrentPlayer() : nullptr;
    return player ? player->GetComponent<Player>() : nullptr;
}

// A button that appears pops in through its own animator's "Show", when it has one.
void UIHud::SetShown(engine::GameObject* button, bool shown) {
    if (!button) return;
    button->SetActive(shown);
    engine::Animator* anim = button->GetComponent<engine::Animator>();
    if (shown && anim && anim->HasParameter("Show")) anim->SetTrigger("Show");
}

void UIHud::PaintButton() {
    if (Player* player = CurrentPlayer()) player->PaintMode();
    SetShown(paintButton.Get(), false);
    SetShown(unpaintButton.Get(), true);
}

void UIHud::UnpaintButton() {
    if (Player* player = CurrentPlayer()) player->UnpaintMode();
    SetShown(paintButton.Get(), true);
    SetShown(unpaintButton.Get(), false);
}

void UIHud::RefreshInputButtons() {
    AppController* shell = app.Get();
    CoreController* core = shell ? shell->coreGame.Get() : nullptr;
    const CoreDef* def = core ? core->def : nullptr;
    if (def && def->isInputButton) {
        PaintButton();
        if (def->showInputButton) return;
    }
    SetShown(paintButton.Get(), false);
    SetShown(unpaintButton.Get(), false);
}

void UIHud::Show() {
    gameObject()->SetActive(true);
    RefreshInputButtons();
    if (engine::Animator* anim = animator.Get(); anim && anim->HasParameter("Show")) {
        anim->ResetTrigger("Hide");
        anim->SetTrigger("Show");
    }
}

void UIHud::Hide() {
    engine::Animator* anim = animator.Get();
    if (!gameObject()->activeSelf()) return;
    // Still hidden (the shell's first return to the menu): nothing to fade out.
    if (anim && anim->gameObject()->activeInHierarchy() && anim->HasParameter("Hide") &&
        !anim->IsInState("Hidden")) {
        anim->ResetTrigger("Show");
        anim->SetTrigger("Hide");
    } else {
        DisableNow();
    }
}

void UIHud::DisableNow() { gameObject()->SetActive(false); }
