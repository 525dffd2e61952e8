/*
 * Fills the lost level's counters whenever the screen is shown, and sends the back key through the
 * same Quit as the button.
 */
#include "game/screens/UIGameOver.h"

#include "game/level/AppController.h"
#include "game/screens/LevelScore.h"

ENGINE_REGISTER_TYPE(UIGameOver);

void UIGameOver::Show() {
    UIMenu::Show();
    AppController* app = App();
    if (!app) return;
    LevelScore::CountUp(scoreCounter.Get(), *app);
    if (Tessel::UI::UIIncrementableCounter* counter = levelCounter.Get())
        counter->Init(app->GetPlayerLevel() + 1);
}

void UIGameOver::Quit() {
    if (AppController* app = App()) app->Quit();
}

bool UIGameOver::OnBack() {
    Quit();
    // The key counts as handled even when there is no shell to quit.
    return true;
}
