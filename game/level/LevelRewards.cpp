/*
 * Rewards the player for runners gathered and brought home. Points go to the score controller at
 * once through Score, while the runners brought home add up in runnersHome_ until LevelWon turns
 * them into coins. Reset starts a level, Watch follows one section at a time, and LevelWon must
 * come after the last SectionWon or that section's runners earn no coins.
 */
#include "game/level/LevelRewards.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/core/CoreDef.h"
#include "game/level/Section.h"

ENGINE_REGISTER_TYPE(LevelRewards);

void LevelRewards::Reset() {
    Unwatch();
    runnersHome_ = 0;
}

void LevelRewards::Watch(Section* section) {
    Unwatch();
    RunnersAllyLogic* logic = section ? section->runnersAllyLogic.Get() : nullptr;
    if (!logic) return;
    watched_ = logic;
    watchToken_ = logic->FollowersDidChange.Add(this, &LevelRewards::FollowersDidChange);
    // Runners that joined while the section was being set up count too.
    FollowersDidChange();
}

void LevelRewards::Unwatch() {
    // If the watched logic is already gone there is nothing to unsubscribe from, and only our own
    // state is cleared.
    if (RunnersAllyLogic* logic = watched_.Get()) logic->FollowersDidChange.Remove(watchToken_);
    watched_ = nullptr;
    watchToken_ = 0;
    gathered_.clear();
}

// Goes through the whole file at each change. The insert succeeds only for an id not yet in
// gathered_, so a runner that leaves and joins again scores once per Watch.
void LevelRewards::FollowersDidChange() {
    const RunnersAllyLogic* logic = watched_.Get();
    if (!logic) return;
    for (const engine::Ref<RunnerAlly>& ref : logic->followers)
        if (RunnerAlly* runner = ref.Get(); runner && gathered_.insert(runner->InstanceId()).second)
            Score(Tuning().rewards.scorePerRunnerGathered, runner->transform());
}

void LevelRewards::SectionWon(Section& section) {
    const RunnersAllyLogic* logic = section.runnersAllyLogic.Get();
    if (!logic || !logic->mainRunner) return;
    const RewardsDef& rules = Tuning().rewards;
    // Starts at 1 for the main runner. With three followers, one of them Dead, home is 3.
    int32_t home = 1;
    for (const engine::Ref<RunnerAlly>& f : logic->followers)
        if (const RunnerAlly* r = f.Get(); r && r->state != RunnerAlly::State::Dead) ++home;
    runnersHome_ += home;
    engine::Transform* goal = section.Goal();
    Score(home * rules.scorePerRunnerHome, goal);
    if (logic->runnersLost == 0) Score(rules.scorePerSectionWithoutLoss, goal);
}

void LevelRewards::LevelWon(Section& lastSection, CoreCurrenciesController& coins) {
    const RewardsDef& rules = Tuning().rewards;
    // In 64 bits, so that a large product is capped below instead of wrapping. With 50 coins per
    // level, 10 per runner and 12 runners home, 170 are won.
    const int64_t won = int64_t(rules.coinsPerLevelWon) + int64_t(rules.coinsPerRunnerHome) * runnersHome_;
    if (won > 0)
        coins.WinCurrency(int32_t(std::min<int64_t>(won, std::numeric_limits<int32_t>::max())),
                          lastSection.Goal());
}

void LevelRewards::Score(int32_t points, engine::Transform* from) {
    // A rule tuned to zero or less gives no points and raises no score event.
    if (points <= 0) return;
    if (ScoreController* score = scoreController.Get())
        score->IncScore(points, from, ScoreType::DEFAULT_SCORE);
}
