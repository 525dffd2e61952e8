#include "game/screens/UIVictory.h"

#include "game/level/AppController.h"
#include "game/screens/LevelScore.h"

ENGINE_REGISTER_TYPE(UIVictory);

void UIVictory::Show() {
    UIMenu::Show();
    AppController* app = App();
    if (!app) return;
    LevelScore::CountUp(scoreCounter.Get(), *app);
    // The shell raised the index before this screen was shown: it is the number of the level won.
    if (Tessel::UI::UIIncrementableCounter* counter = levelCounter.Get())
        counter->Init(app->GetPlayerLevel());
    // A score equal to the best counts (the shell stored it already); a level scoring nothing never does.
    const int64_t score = LevelScore::Of(*app);
    if (engine::GameObject* badge = best.Get()) badge->SetActive(score > 0 && score >= app->GetBestScore());
}

void UIVictory::Continue() {
    AppController* app = App();
    if (!app) return;
    app->Quit();
    Hide();
}

bool UIVictory::OnBack() {
    Continue();
    return true;
}
