#pragma once
// UIHud: the in-game display's own controls over the play field: the paint and erase
// buttons and the hand hint (UIDisplayOnTouch, on a child). It shows itself when play starts
// and hides when the level ends or the player is back at the menu, through its animator's
// "Show" and "Hide" triggers (unscaled, so it animates while play is slowed or frozen).
// The input tuning decides the buttons at each start of play (CoreDef): with
// isInputButton the player starts painting, and with showInputButton too the erase button
// shows, swapping with the paint button at each press; in every other tuning both stay
// hidden (without isInputButton the ground under the press chooses paint or erase). A
// press that begins on a button never reaches the ground (InputController).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

class AppController;
class Player;

class UIHud final : public engine::Component {
public:
    engine::Ref<AppController> app;                 // authored, or given by Setup
    engine::Ref<engine::GameObject> paintButton;    // switches to painting; shown while erasing
    engine::Ref<engine::GameObject> unpaintButton;  // switches to erasing; shown while painting
    engine::Ref<engine::Animator> animator;         // "Show" and "Hide"; optional

    template <class R>
    static void Reflect(R& r) {
        r.Field("app", &UIHud::app);
        r.Field("paintButton", &UIHud::paintButton);
        r.Field("unpaintButton", &UIHud::unpaintButton);
        r.Field("animator", &UIHud::animator);
        r.Method("PaintButton", &UIHud::PaintButton);
        r.Method("UnpaintButton", &UIHud::UnpaintButton);
        r.Method("DisableNow", &UIHud::DisableNow);
    }

    // Connects the HUD to the shell's core game, once (a second call changes nothing).
    void Setup(AppController* appController);
    void PaintButton();
    void UnpaintButton();
    // Applies the input tuning to the buttons and the player, as at each start of play.
    void RefreshInputButtons();
    void Show();
    void Hide();
    // Deactivates the HUD at once (the end of its hide animation).
    void DisableNow();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // The buttons for the tuning, and the show animation.
    void Appear();
    Player* CurrentPlayer() const;
    static void SetShown(engine::GameObject* button, bool shown);

    bool setUp_ = false;
    bool appearPending_ = false;  // woken inside a screen: appear once its children are awake
};
