/*
 * Wraps the toolkit menu's show and hide with a switch of the canvas group's touch flags, and
 * gives derived screens checked access to the shell.
 */
#include "game/screens/UIMenu.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/level/AppController.h"

ENGINE_REGISTER_TYPE(UIMenu);

void UIMenu::Setup(AppController* controller) {
    // Stored before OnSetup, so that an override can already reach the shell.
    appController = controller;
    OnSetup();
}

namespace {
// A menu without a CanvasGroup is left as it is.
void TakeTouches(engine::GameObject& menu, bool take) {
    if (auto* group = menu.GetComponent<engine::CanvasGroup>()) {
        group->blocksRaycasts = take;
        group->interactable = take;
    }
}
}  // namespace

void UIMenu::Show() {
    TakeTouches(*gameObject(), true);
    UIMenuBase::Show();
}

void UIMenu::Hide() {
    TakeTouches(*gameObject(), false);
    UIMenuBase::Hide();
}

AppController* UIMenu::App() const {
    AppController* app = appController.Get();
    if (!app)
        ENGINE_FAIL("UIMenu " + gameObject()->name + ": used before the UI root gave it the shell (Setup)");
    return app;
}
