#include "game/screens/UIHud.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "game/core/CoreDef.h"
#include "game/input/Player.h"
#include "game/level/AppController.h"
#include "toolkit/foundation/ComponentsUtils.h"

ENGINE_REGISTER_TYPE(UIHud);

// Authored (the HUD on the scene's canvas) or found in the scene (the HUD inside a screen's
// template, which cannot name the shell); a screen that sets it up itself changes nothing.
void UIHud::Awake() {
    AppController* shell = app ? app.Get() : Tessel::ComponentsUtils::FindInScene<AppController>(this);
    if (shell)
        Setup(shell);
    else
        engine::Log::Error("UIHud " + gameObject()->name +
                           ": no AppController in the scene; the buttons do nothing");
}

// Also when a screen that holds the HUD is shown: the HUD then first wakes after play started.
// The buttons' animators wake after this one and would drop a trigger set now, so the HUD
// appears on its next frame.
void UIHud::OnEnable() {
    if (setUp_) appearPending_ = true;
}

void UIHud::Update() {
    if (!appearPending_) return;
    appearPending_ = false;
    Appear();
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
    if (!gameObject()->activeSelf())
        gameObject()->SetActive(true);  // OnEnable appears, once in the hierarchy
    else if (gameObject()->activeInHierarchy())
        Appear();
}

void UIHud::Appear() {
    RefreshInputButtons();
    engine::Animator* anim = animator.Get();
    if (anim && anim->gameObject()->activeInHierarchy() && anim->HasParameter("Show")) {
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
