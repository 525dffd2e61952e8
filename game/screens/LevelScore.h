#pragma once
// The level's score as the result screens show it.
#include <cstdint>

class AppController;
namespace Tessel::UI {
class UIIncrementableCounter;
}

namespace LevelScore {

// The score of the level just played (0 without a score controller).
int64_t Of(AppController& app);
// Shows 0 on `counter` (if any) and counts from there up to the level's score.
void CountUp(Tessel::UI::UIIncrementableCounter* counter, AppController& app);

}  // namespace LevelScore
