/*
 * Answers the core game's events with sounds and the win effect. Start subscribes four handlers
 * and keeps their tokens by slot; OnDestroy gives each token back to the event it came from, so
 * the slot order in the two must stay the same.
 */
#include "game/feedback/GameFeedback.h"

#include "game/core/CoreDef.h"
#include "game/level/Section.h"

#include "game/actors/RunnersAllyLogic.h"
#include "game/level/CoreController.h"

ENGINE_REGISTER_TYPE(GameFeedback);

void GameFeedback::Start() {
    CoreController* c = core.Get();
    // Without a core nothing is subscribed and the object stays silent.
    if (!c) return;
    coreTokens_[0] = c->onSectionCompleted.Add(this, &GameFeedback::SectionWon);
    coreTokens_[1] = c->onGameWon.Add(this, &GameFeedback::LevelWon);
    coreTokens_[2] = c->onGameOver.Add(this, &GameFeedback::LevelLost);
    coreTokens_[3] = c->currenciesController.onWinCurrencies.Add(this, &GameFeedback::CoinsWon);
}

void GameFeedback::OnDestroy() {
    if (CoreController* c = core.Get()) {
        c->onSectionCompleted.Remove(coreTokens_[0]);
        c->onGameWon.Remove(coreTokens_[1]);
        c->onGameOver.Remove(coreTokens_[2]);
        c->currenciesController.onWinCurrencies.Remove(coreTokens_[3]);
    }
}

void GameFeedback::SectionWon() { sectionWonSound.Play(GetEngine(), transform()); }
void GameFeedback::LevelLost() { levelLostSound.Play(GetEngine(), transform()); }
// The amount and the source are ignored: one sound per event, whatever the sum.
void GameFeedback::CoinsWon(int32_t, engine::Transform*) { coinSound.Play(GetEngine(), transform()); }

void GameFeedback::LevelWon() {
    // At the runner that carried the level home (here when there is none), parented here:
    // the runner goes with its section, the effect stays.
    CoreController* c = core.Get();
    // Any link of this chain may be missing; each gap passes a nullptr on, and the effect then
    // plays at this object.
    Section* section = c ? c->CurrentSection() : nullptr;
    RunnersAllyLogic* logic = section ? section->runnersAllyLogic.Get() : nullptr;
    RunnerAlly* main = logic ? logic->mainRunner.Get() : nullptr;
    Tessel::FX::TryPlayInstance(winFx.Get(), main ? main->transform() : transform(), transform());
}
