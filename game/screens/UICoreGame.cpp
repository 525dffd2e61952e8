/*
 * Ties the in-game display to the shell's core game. OnSetup subscribes OnScore to the score
 * controller, and a score event then sends the counter towards the controller's running total.
 * Show starts that counter again from 0 and has the bar rebuild its sections.
 */
#include "game/screens/UICoreGame.h"

#include "game/core/CoreDef.h"
#include "game/level/AppController.h"

ENGINE_REGISTER_TYPE(UICoreGame);

void UICoreGame::OnSetup() {
    AppController* app = App();
    CoreController* core = app ? app->coreGame.Get() : nullptr;
    // The marker is handed the shell before the core is checked, so it is set up even without a
    // core game.
    if (UISectionGoal* marker = goal.Get()) marker->Setup(app);
    if (!core) return;
    if (ScoreController* scores = core->scoreController.Get())
        scores->onScore.Add(this, &UICoreGame::OnScore);
    if (UILevelSectionsProgression* bar = sectionsProgression.Get()) bar->Setup(app);
}

void UICoreGame::Show() {
    UIMenu::Show();
    AppController* app = App();
    if (!app) return;
    // The player level counts from 0: index 4 is shown as level 5.
    if (Tessel::UI::UIIncrementableCounter* counter = level.Get())
        counter->SetTargetValue(app->GetPlayerLevel() + 1);
    if (Tessel::UI::UIIncrementableCounter* counter = score.Get()) counter->Init(0);
    if (UILevelSectionsProgression* bar = sectionsProgression.Get()) bar->InitSections();
}

void UICoreGame::OnScore(int32_t, engine::Transform*, ScoreType) {
    AppController* app = appController.Get();
    CoreController* core = app ? app->coreGame.Get() : nullptr;
    ScoreController* scores = core ? core->scoreController.Get() : nullptr;
    // The target is the total, not the event's amount, so it stays right when several scores
    // arrive close together.
    if (Tessel::UI::UIIncrementableCounter* counter = score.Get(); counter && scores)
        counter->SetTargetValue(scores->Score());
}

void UICoreGame::PauseGame() {
    Tessel::PauseController* pause = pauseController.Get();
    if (pause && pause->Started() && !pause->Paused()) pause->Pause();
}

bool UICoreGame::OnBack() {
    Tessel::PauseController* pause = pauseController.Get();
    if (!pause || !pause->Started() || pause->Paused()) return false;
    pause->Pause();
    return true;
}
