#pragma once
// LevelRewards: turns play into the level's score and coins by the rules of
// CoreDef.rewards (see RewardsDef). On the core game's object; the core game tells it when
// a section starts (Watch), when one is won and when the level is won. Score goes to
// scoreController as it is earned; coins are won at the level's win, from its goal.
#include <cstdint>
#include <unordered_set>

#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"
#include "game/level/CoreCurrenciesController.h"
#include "game/level/ScoreController.h"

class RunnersAllyLogic;
class Section;

class LevelRewards final : public CoreBehaviour {
public:
    engine::Ref<ScoreController> scoreController;

    // Forgets the previous level (at warm-up).
    void Reset();
    // From now on, each runner of `section` that joins its leader's file scores once.
    void Watch(Section* section);
    // The section's leader and file reached its goal.
    void SectionWon(Section& section);
    // The level is won: its coins, from the last section's goal.
    void LevelWon(Section& lastSection, CoreCurrenciesController& coins);

    // Runners that reached a goal in this level, over all its sections.
    int32_t RunnersHome() const { return runnersHome_; }

    void OnDestroy() override { Unwatch(); }

    template <class R>
    static void Reflect(R& r) {
        CoreBehaviour::Reflect(r);
        r.Field("scoreController", &LevelRewards::scoreController);
    }

private:
    void Unwatch();
    void FollowersDidChange();
    void Score(int32_t points, engine::Transform* from);

    engine::Ref<RunnersAllyLogic> watched_;
    int watchToken_ = 0;
    std::unordered_set<int> gathered_;  // InstanceIds of the watched section's runners that joined
    int32_t runnersHome_ = 0;
};
