#include "game/screens/UIMainMenu.h"

#include "engine/core/Transform.h"
#include "game/core/AppSettings.h"
#include "game/level/AppController.h"
#include "toolkit/services/VersionUtils.h"

ENGINE_REGISTER_TYPE(UIMainMenu);

void UIMainMenu::OnSetup() {
    InitVibrate();
    InitSounds();
    // Toggles pass their value, which data-bound listeners cannot: the listeners are added here.
    if (engine::Toggle* t = vibrationToggle.Get()) t->onValueChanged.Add(this, &UIMainMenu::ToggleVibrate);
    if (engine::Toggle* t = soundsToggle.Get()) t->onValueChanged.Add(this, &UIMainMenu::ToggleAudio);
}

// Through SetIsOn, which tells the toggle's off graphic; it raises nothing when the toggle
// already shows the setting, and writes back the same value otherwise.
void UIMainMenu::InitVibrate() {
    AppSettings* settings = AppSettings::Instance();
    if (engine::Toggle* t = vibrationToggle.Get(); t && settings) t->SetIsOn(settings->VibrationsEnabled());
}

void UIMainMenu::InitSounds() {
    AppSettings* settings = AppSettings::Instance();
    if (engine::Toggle* t = soundsToggle.Get(); t && settings) t->SetIsOn(settings->AudioEnabled());
}

void UIMainMenu::ToggleVibrate(bool on) {
    if (AppSettings* settings = AppSettings::Instance()) settings->SetVibrationsEnabled(on);
}

void UIMainMenu::ToggleAudio(bool on) {
    if (AppSettings* settings = AppSettings::Instance()) settings->SetAudioEnabled(on);
}

void UIMainMenu::StartGame() {
    if (AppController* app = App()) app->Go();
}

void UIMainMenu::Show() {
    UIMenu::Show();
    InitVibrate();
    InitSounds();
    AppController* app = App();
    if (!app) return;
    if (TextWrapper* text = version.Get())
        if (const Tessel::VersionData* data = Tessel::VersionUtils::GetVersionData(GetEngine().GetAssets()))
            text->SetText(data->GetVersionLongName());
    // The panel stays where it is authored; it shows the score at once.
    if (UIBestScorePanel* panel = bestScore.Get())
        panel->Setup(panel->transform()->position(), app->GetBestScore());
    if (Tessel::UI::UIIncrementableCounter* counter = level.Get()) counter->Init(app->GetPlayerLevel() + 1);
}
