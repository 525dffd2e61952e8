#pragma once
// UIMainMenu: the screen the player starts from. It shows the number of the level to play
// (the saved index + 1), the best score (on the toolkit's best-score panel) and the
// version, and holds the sound and vibration toggles, which read and write the saved
// settings (so they stay as the player left them across restarts), and the start button.
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "game/screens/UIMenu.h"
#include "toolkit/ui/TextWrapper.h"
#include "toolkit/ui/UIBestScorePanel.h"
#include "toolkit/ui/UIIncrementableCounter.h"

class UIMainMenu final : public UIMenu {
public:
    // Each optional: a screen skips what is not set.
    engine::Ref<TextWrapper> version;
    engine::Ref<Tessel::UI::UIIncrementableCounter> level;
    engine::Ref<UIBestScorePanel> bestScore;
    engine::Ref<engine::Toggle> vibrationToggle;
    engine::Ref<engine::Toggle> soundsToggle;

    template <class R>
    static void Reflect(R& r) {
        UIMenu::Reflect(r);
        r.Field("version", &UIMainMenu::version);
        r.Field("level", &UIMainMenu::level);
        r.Field("bestScore", &UIMainMenu::bestScore);
        r.Field("vibrationToggle", &UIMainMenu::vibrationToggle);
        r.Field("soundsToggle", &UIMainMenu::soundsToggle);
        r.Method("StartGame", &UIMainMenu::StartGame);
        r.Method("InitVibrate", &UIMainMenu::InitVibrate);
        r.Method("InitSounds", &UIMainMenu::InitSounds);
    }

    void StartGame();
    void ToggleVibrate(bool on);
    void ToggleAudio(bool on);
    // Set the toggle, if present, to the stored setting.
    void InitVibrate();
    void InitSounds();

    // Also sets the toggles again: a reset of the saved data may have changed the settings.
    void Show() override;

protected:
    void OnSetup() override;
};
