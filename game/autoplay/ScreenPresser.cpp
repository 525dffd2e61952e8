/*
 * Turns the wish for a screen operation into a short scripted touch on the matching button.
 * PressStart and PressResult pick the screen and the method name, Press finds the button through
 * FindButton and plays the touch, and the handle kept in tap_ holds back further taps while that
 * touch is playing. A true result says that a tap began, not that the click has been handled.
 */
#include "game/autoplay/ScreenPresser.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/UICoreGame.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "game/screens/UIPause.h"
#include "game/screens/UIRootController.h"
#include "game/screens/UIVictory.h"

UIRootController* ScreenPresser::FindRoot(engine::Engine& engine) {
    for (engine::Transform* root : engine.Roots())
        if (auto* ui = root->gameObject()->GetComponentInChildren<UIRootController>()) return ui;
    return nullptr;
}

engine::Button* ScreenPresser::FindButton(const UIMenu& screen, std::string_view method) {
    const engine::GameObject& object = *screen.gameObject();
    if (!object.activeInHierarchy() || !engine::CanvasGroup::For(object).blocksRaycasts) return nullptr;
    for (engine::Button* button : object.GetComponentsInChildren<engine::Button>(false)) {
        if (!button->IsInteractable()) continue;
        for (const engine::BoundCall& call : button->onClick.persistent)
            if (call.method == method) return button;
    }
    return nullptr;
}

bool ScreenPresser::Press(engine::Engine& engine, const UIMenu* screen, std::string_view method) {
    engine::Input& input = engine.Get<engine::Input>();
    if (tap_ >= 0 && input.IsPlaying(tap_)) return false;
    engine::Button* button = screen ? FindButton(*screen, method) : nullptr;
    auto* rect = button ? button->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    engine::ScriptedInput tap(engine::ScriptClock::Frames);
    // The script counts in frames, so the touch lasts equally long whatever the game time does.
    tap.Begin(0, rect->ScreenRect().center()).End(1);
    tap_ = input.Play(tap);
    return true;
}

bool ScreenPresser::PressStart(engine::Engine& engine) {
    UIRootController* root = FindRoot(engine);
    return root && Press(engine, root->mainMenu.Get(), "StartGame");
}

bool ScreenPresser::PressResult(engine::Engine& engine) {
    UIRootController* root = FindRoot(engine);
    if (!root) return false;
    // A screen that is not shown yields no button, so its Press gives false and the next one is
    // tried; the first tap to begin ends the chain.
    if (Press(engine, root->victory.Get(), "Continue") || Press(engine, root->gameOver.Get(), "Quit"))
        return true;
    // A level still in play: pause it, then back to the menu from the pause panel.
    const UIPause* pause = root->gameObject()->GetComponentInChildren<UIPause>(true);
    // Leaving a running level takes two calls: the first finds no button on the hidden pause panel
    // and taps PauseGame, and a later one, with the panel shown, taps BackToMenu.
    return Press(engine, pause, "BackToMenu") || Press(engine, root->coreGame.Get(), "PauseGame");
}
