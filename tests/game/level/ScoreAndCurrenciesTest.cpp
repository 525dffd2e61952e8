/*
 * Checks the running totals of a level, score and coins, together with the events that announce
 * their changes. Listeners record what they are told, so the tests can compare the announced
 * amounts with the totals. For coins this covers the multiplication, which is paid out as one more
 * win, works once until a reset, stops at the 32-bit limit and needs its tuning set up first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "game/level/CoreCurrenciesController.h"
#include "game/level/ScoreController.h"
#include "support/Asserts.h"

namespace {

TEST(ScoreController, EachIncreaseAddsToTheScoreAndRaisesOnScoreWithTheNewTotalInPlace) {
    engine::Engine engine;
    auto* go = engine.CreateGameObject("Score");
    auto* score = go->AddComponent<ScoreController>();
    std::vector<std::pair<int32_t, int64_t>> seen;  // (amount, score when raised)
    // Reading the score inside the listener proves the order: the total is raised before the
    // event, so the two wins of 5 are seen with 5 and then 10.
    score->onScore.Add([&](int32_t amount, engine::Transform* from, ScoreType type) {
        EXPECT_EQ(from, go->transform());
        EXPECT_EQ(type, ScoreType::DEFAULT_SCORE);
        seen.push_back({amount, score->Score()});
    });
    score->IncScore(5, go->transform(), ScoreType::DEFAULT_SCORE);
    score->IncScore(5, go->transform(), ScoreType::DEFAULT_SCORE);
    EXPECT_EQ(score->Score(), 10);
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int64_t>>{{5, 5}, {5, 10}}));
    score->Reset();
    EXPECT_EQ(score->Score(), 0);
}

TEST(CoreCurrenciesController, MultiplyingWinsTheMissingShareOncePerLevel) {
    struct Case {
        int multiplier;
        int won;
        int expectedGain;
    };
    // Multiplying adds only what is missing: x3 on 10 coins wins (3 − 1) × 10 = 20, for 30 in all.
    // With x1, or with no coins, the gain is 0 but both events are still raised.
    for (Case c : {Case{3, 10, 20}, Case{1, 10, 0}, Case{2, 0, 0}}) {
        CoreCurrenciesDef def{c.multiplier};
        CoreCurrenciesController coins;
        coins.Setup(&def);
        std::vector<int> wins;
        int multiplications = 0;
        coins.onWinCurrencies.Add([&](int32_t count, engine::Transform*) { wins.push_back(count); });
        coins.onMultiplyCurrencies.Add([&] { ++multiplications; });

        coins.WinCurrency(c.won, nullptr);
        coins.MultiplyCurrencies(nullptr);
        coins.MultiplyCurrencies(nullptr);  // once per level
        // Exactly two entries: the second call to multiply announces no win, not even one of 0.
        EXPECT_EQ(wins, (std::vector<int>{c.won, c.expectedGain})) << "x" << c.multiplier;
        EXPECT_EQ(coins.CurrenciesWon(), c.won * c.multiplier);
        EXPECT_TRUE(coins.CurrenciesMultiplied());
        EXPECT_EQ(multiplications, 1);

        coins.Reset();
        EXPECT_EQ(coins.CurrenciesWon(), 0);
        EXPECT_FALSE(coins.CurrenciesMultiplied());
        // No new `Setup` is needed here: a reset clears the count and the multiplied flag but
        // keeps the tuning and the listeners.
        coins.MultiplyCurrencies(nullptr);
        EXPECT_EQ(multiplications, 2) << "a reset level can be multiplied again";
    }
}

// (multiplier − 1) × won no longer fits 32 bits: the level's count stops at the largest
// 32-bit value instead of wrapping to a negative number of coins.
TEST(CoreCurrenciesController, AMultiplicationThatWouldOverflowStopsAtTheLargestCount) {
    // x3 on 1,500,000,000 would add 3,000,000,000, above the 32-bit maximum of 2,147,483,647.
    CoreCurrenciesDef def{3};
    CoreCurrenciesController coins;
    coins.Setup(&def);
    std::vector<int64_t> wins;
    coins.onWinCurrencies.Add([&](int32_t count, engine::Transform*) { wins.push_back(count); });
    const int32_t won = 1500000000;
    coins.WinCurrency(won, nullptr);
    engine::LogCapture log;
    coins.MultiplyCurrencies(nullptr);
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(coins.CurrenciesWon(), kMost);
    // The listener gets the amount really added, 647,483,647, so the announced wins still sum to
    // the count.
    EXPECT_EQ(wins, (std::vector<int64_t>{won, int64_t(kMost) - won}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "would overflow"), 1);
    // An ordinary win obeys the same limit: at the maximum it adds nothing and announces 0.
    coins.WinCurrency(10, nullptr);
    EXPECT_EQ(coins.CurrenciesWon(), kMost);
    EXPECT_EQ(wins.back(), 0);
}

// Winning coins works without tuning; only multiplying needs it. The refused call leaves the flag
// unset as well as the count unchanged.
TEST(CoreCurrenciesController, MultiplyingWithoutTuningAssertsAndChangesNothing) {
    CoreCurrenciesController coins;
    coins.WinCurrency(4, nullptr);
    EXPECT_EQ(testsupport::AssertsDuring([&] { coins.MultiplyCurrencies(nullptr); }),
              std::vector<std::string>{
                  "CoreCurrenciesController.MultiplyCurrencies: no CoreCurrenciesDef was set up"});
    EXPECT_EQ(coins.CurrenciesWon(), 4);
    EXPECT_FALSE(coins.CurrenciesMultiplied());
}

}  // namespace
