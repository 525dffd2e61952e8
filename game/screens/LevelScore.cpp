/*
 * Reads the level's score through the app's core game and feeds it to a counter.
 */
#include "game/screens/LevelScore.h"

#include "game/level/AppController.h"
#include "toolkit/ui/UIIncrementableCounter.h"

namespace LevelScore {

int64_t Of(AppController& app) {
    CoreController* core = app.coreGame.Get();
    ScoreController* scores = core ? core->scoreController.Get() : nullptr;
    return scores ? scores->Score() : 0;
}

void CountUp(Tessel::UI::UIIncrementableCounter* counter, AppController& app) {
    if (!counter) return;
    // Comes first so that the count starts from 0.
    counter->Init(0);
    counter->SetTargetValue(Of(app));
}

}  // namespace LevelScore
