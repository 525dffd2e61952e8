/*
 * Turns game events into screen changes. Awake gives the shell to the menus and subscribes to four
 * events, Start shows the first screen, and from then on each handler passes its screen to Switch.
 * OnDestroy removes the subscriptions.
 */
#include "game/screens/UIRootController.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "game/level/AppController.h"
#include "game/screens/UICoins.h"
#include "game/screens/UICoreGame.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "game/screens/UIVictory.h"
#include "toolkit/ui/UIMenusController.h"

ENGINE_REGISTER_TYPE(UIRootController);

void UIRootController::Awake() {
    AppController* app = appController.Get();
    // Without a shell and core game nothing is set up or subscribed.
    if (!app || !app->coreGame) {
        ENGINE_FAIL(
            "UIRootController " + gameObject()->name +
            ": no application shell with a core game (appController); the screens do not follow the game");
        return;
    }
    // Setup comes before any Show, because a screen's Show may ask for the shell through App(),
    // which asserts while there is none.
    for (UIMenu* menu : gameObject()->GetComponentsInChildren<UIMenu>(true)) menu->Setup(app);
    if (UICoins* c = coins.Get()) c->Setup(app);
    tokens_[0] = app->onGameExited.Add(this, &UIRootController::OnGameExited);
    tokens_[1] = app->coreGame->onGameStarted.Add(this, &UIRootController::OnCoreGameStarted);
    tokens_[2] = app->coreGame->onGameOver.Add(this, &UIRootController::OnGameOver);
    tokens_[3] = app->onLevelCleared.Add(this, &UIRootController::OnGameWon);
}

void UIRootController::Start() {
    if (UIMainMenu* menu = mainMenu.Get()) menu->Show();
}

void UIRootController::OnDestroy() {
    AppController* app = appController.Get();
    if (!app) return;
    // Tokens 0 and 3 came from the shell, 1 and 2 from its core game; each goes back to the event
    // that issued it.
    app->onGameExited.Remove(tokens_[0]);
    app->onLevelCleared.Remove(tokens_[3]);
    if (CoreController* core = app->coreGame.Get()) {
        core->onGameStarted.Remove(tokens_[1]);
        core->onGameOver.Remove(tokens_[2]);
    }
}

void UIRootController::OnGameExited() { Switch(mainMenu.Get()); }
void UIRootController::OnCoreGameStarted() { Switch(coreGame.Get()); }
void UIRootController::OnGameOver() { Switch(gameOver.Get()); }
void UIRootController::OnGameWon() { Switch(victory.Get()); }

// A null screen skips the show but still reaches HideAllExcept, so handlers need no check of their
// own.
void UIRootController::Switch(UIMenu* screen) {
    if (screen) screen->Show();
    if (auto* menus = gameObject()->GetComponent<Tessel::UI::UIMenusController>())
        menus->HideAllExcept(screen);
}
