#pragma once
// RewardsDef: what play earns, inline in CoreDef. Score: each runner that joins the
// leader's file (once per runner and section), each runner that reaches a section's goal
// (the leader and its file), and each section won without losing a runner. Coins, once
// the level is won: a fixed amount plus an amount per runner brought home over the level.
#include <cstdint>

struct RewardsDef {
    int32_t scorePerRunnerGathered = 10;
    int32_t scorePerRunnerHome = 50;
    int32_t scorePerSectionWithoutLoss = 100;
    int32_t coinsPerLevelWon = 10;
    int32_t coinsPerRunnerHome = 2;

    template <class R>
    static void Reflect(R& r) {
        r.Field("scorePerRunnerGathered", &RewardsDef::scorePerRunnerGathered);
        r.Field("scorePerRunnerHome", &RewardsDef::scorePerRunnerHome);
        r.Field("scorePerSectionWithoutLoss", &RewardsDef::scorePerSectionWithoutLoss);
        r.Field("coinsPerLevelWon", &RewardsDef::coinsPerLevelWon);
        r.Field("coinsPerRunnerHome", &RewardsDef::coinsPerRunnerHome);
    }
};
