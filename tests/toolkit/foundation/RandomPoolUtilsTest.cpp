/*
 * Checks weighted draws from a pool: the total weight, the element chosen for each r, the
 * resulting odds and the answer when nothing can be drawn. The exact test runs a second generator
 * with the same seed beside the one in use, which reveals the r behind each draw. The total comes
 * first, because r ranges from 0 up to and including it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/foundation/Random.h"
#include "toolkit/foundation/RandomPoolUtils.h"

namespace {

using Tessel::Random;
using Tessel::RandomPoolElement;
using Tessel::RandomPoolUtils;
using Pool = std::vector<RandomPoolElement<int>>;

TEST(RandomPoolUtils, MaxValueIsTheSumOfTheWeights) {
    EXPECT_EQ(RandomPoolUtils::getPoolMaxValue(Pool{}), 0);
    EXPECT_EQ(RandomPoolUtils::getPoolMaxValue(Pool{{1, 2}, {2, 0}, {3, 5}}), 7);
    EXPECT_EQ(RandomPoolUtils::getPoolMaxValue(Pool{{1, -4}, {2, 3}}), 3);  // bad data counts as 0
}

// For every seed, the drawn element is the one whose running weight first reaches the
// r that the generator gives for [0, total]; r = 0 goes to the first positive entry.
TEST(RandomPoolUtils, DrawReturnsTheFirstEntryWhoseRunningWeightReachesR) {
    struct Case {
        Pool pool;
        std::vector<int> expectedByR;  // index r → element
    };
    const std::vector<Case> cases{
        {{{10, 2}, {20, 3}}, {10, 10, 10, 20, 20, 20}},
        {{{10, 0}, {20, 2}, {30, 1}}, {20, 20, 20, 30}},
        {{{10, 0}, {20, 0}, {30, 4}}, {30, 30, 30, 30, 30}},  // only the third is positive
        {{{10, -1}, {20, 1}}, {20, 20}},
    };
    for (const Case& c : cases) {
        const int total = RandomPoolUtils::getPoolMaxValue(c.pool);
        std::vector<bool> seenR(c.expectedByR.size(), false);
        for (int seed = 0; seed < 400; ++seed) {
            Random r(seed), mirror(seed);
            // The upper bound of Next is exclusive, so total + 1 lets r reach the total. Weights 2
            // and 3 give r from 0 to 5, matching the six expected entries of the first case.
            const int expectedR = mirror.Next(0, total + 1);
            seenR[static_cast<size_t>(expectedR)] = true;
            ASSERT_EQ(RandomPoolUtils::DrawElementFromPool(r, c.pool),
                      c.expectedByR[static_cast<size_t>(expectedR)])
                << "seed " << seed << ", r " << expectedR;
            ASSERT_EQ(r.Next(), mirror.Next()) << "a draw uses exactly one number";
        }
        for (size_t i = 0; i < seenR.size(); ++i) EXPECT_TRUE(seenR[i]) << "r = " << i << " never came up";
    }
}

TEST(RandomPoolUtils, FirstPositiveEntryWinsWithWeightPlusOneOverTotalPlusOne) {
    // The total is 3, so r is one of 0 to 3: 0 and 1 pick the first element, 2 and 3 the second.
    const Pool pool{{1, 1}, {2, 2}};  // 2/4 and 2/4
    Random r(2024);
    int first = 0;
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) first += RandomPoolUtils::DrawElementFromPool(r, pool) == 1;
    // The standard error of 40000 even draws is 0.0025, so the tolerance is eight times that.
    EXPECT_NEAR(first / double(draws), 0.5, 0.02);
}

TEST(RandomPoolUtils, EmptyOrWeightlessPoolsYieldTheDefaultElement) {
    Random r(1);
    EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(r, Pool{}), 0);
    // The result is a default-constructed element, 0 for int, and not the 5 or 6 that the pool
    // lists.
    EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(r, Pool{{5, 0}, {6, 0}}), 0);
    std::vector<RandomPoolElement<std::string>> names{{"a", 0}};
    EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(r, names), "");
}

}  // namespace
