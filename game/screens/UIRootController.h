#pragma once
// UIRootController: on the UI root, beside the toolkit's menus controller. At its creation
// it hands the shell to every screen below it (inactive ones too, depth first), sets up
// the coins display and follows the game: the main menu when the player is back at the
// menu, the in-game display when play starts, the game-over screen on a loss and the
// victory screen once the shell has recorded a win. Each switch shows its screen, then
// hides every other menu; a switch whose screen is not set hides them all.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AppController;
class UICoins;
class UICoreGame;
class UIGameOver;
class UIMainMenu;
class UIMenu;
class UIVictory;

class UIRootController final : public engine::Component {
public:
    engine::Ref<AppController> appController;
    engine::Ref<UIMainMenu> mainMenu;
    engine::Ref<UICoreGame> coreGame;
    engine::Ref<UIGameOver> gameOver;
    engine::Ref<UIVictory> victory;
    engine::Ref<UICoins> coins;  // the coins counter shown over every screen

    template <class R>
    static void Reflect(R& r) {
        r.Field("appController", &UIRootController::appController);
        r.Field("mainMenu", &UIRootController::mainMenu);
        r.Field("coreGame", &UIRootController::coreGame);
        r.Field("gameOver", &UIRootController::gameOver);
        r.Field("victory", &UIRootController::victory);
        r.Field("coins", &UIRootController::coins);
    }

    void OnGameExited();
    void OnCoreGameStarted();
    void OnGameOver();
    void OnGameWon();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Switch(UIMenu* screen);

    int tokens_[4] = {};
};
