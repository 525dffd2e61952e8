/*
 * Checks the seeded generator and its helper draws for repeatable sequences, ranges and saved
 * state. Most tests compare two generators that start from the same seed: as long as both have
 * used equally many numbers, their next values agree, which also shows whether a helper drew
 * anything. Ranges are checked by collecting the values seen in many draws and comparing the set
 * with its expected bounds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "toolkit/foundation/Random.h"
#include "toolkit/foundation/RandomExtensions.h"

namespace {

using Tessel::Random;
using Tessel::RandomExtensions;

// A mixed run of every kind of draw, so that sequences can be compared as a whole.
std::vector<double> Draws(Random& r, int count) {
    std::vector<double> out;
    for (int i = 0; i < count; ++i) {
        // A double holds each int32 exactly, so the mixed values can share one vector and still be
        // compared for equality.
        out.push_back(r.Next());
        out.push_back(r.Next(-5, 17));
        out.push_back(r.NextDouble());
    }
    return out;
}

TEST(Random, TheSeedDeterminesTheWholeSequence) {
    Random a(1234), b(1234), c(1235);
    std::vector<double> fromA = Draws(a, 200);
    EXPECT_EQ(fromA, Draws(b, 200));
    EXPECT_NE(fromA, Draws(c, 200));
}

TEST(Random, DrawsStayInTheirRanges) {
    Random r(7);
    std::set<int> small;
    for (int i = 0; i < 20000; ++i) {
        int32_t n = r.Next();
        ASSERT_GE(n, 0);
        int32_t k = r.Next(-3, 4);
        ASSERT_GE(k, -3);
        ASSERT_LT(k, 4);
        small.insert(k);
        double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        // The span is 4294967295, which a subtraction in int32 could not hold.
        int32_t wide = r.Next(INT_MIN, INT_MAX);  // a range wider than int32 itself
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(small, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
    // An empty or reversed range gives its first argument: 5 for (5, 5) and 9 for (9, 2).
    EXPECT_EQ(r.Next(5, 5), 5);
    EXPECT_EQ(r.Next(9, 2), 9);
}

TEST(Random, RestoringASavedStateContinuesTheSameSequence) {
    Random r(99);
    // Moves the generator on first, so that the saved state lies in the middle of a sequence and
    // differs from a freshly seeded one.
    Draws(r, 10);
    Tessel::RandomState saved = RandomExtensions::Save(r);
    std::vector<double> expected = Draws(r, 50);
    std::optional<Random> restored = RandomExtensions::Restore(saved);
    ASSERT_TRUE(restored);
    EXPECT_EQ(Draws(*restored, 50), expected);
}

TEST(Random, RestoringBytesThatAreNotASavedGeneratorIsAnError) {
    engine::LogCapture log;
    Tessel::RandomState tooShort{{1, 2, 3}};
    EXPECT_FALSE(Random::Restore(tooShort));
    Tessel::RandomState evenStream = Random(1).Save();
    // Only the lowest bit of byte 8 is cleared and the length stays right, so this state is
    // refused for its content, where the first was refused for its size.
    evenStream.State[8] &= 0xFE;
    EXPECT_FALSE(Random::Restore(evenStream));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Random.Restore"), 2);
}

TEST(RandomExtensions, MinMaxIncludesBothBoundsInEitherOrderAndDrawsNothingForEqualBounds) {
    struct Case {
        int n1, n2, lo, hi;
    };
    for (Case c : {Case{2, 5, 2, 5}, Case{5, 2, 2, 5}, Case{-4, -1, -4, -1}, Case{0, 1, 0, 1}}) {
        Random r(3);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(RandomExtensions::MinMax(r, c.n1, c.n2));
        EXPECT_EQ(*seen.begin(), c.lo) << c.n1 << ".." << c.n2;
        EXPECT_EQ(*seen.rbegin(), c.hi) << c.n1 << ".." << c.n2;
        // With both ends already matched, the count rules out gaps: 2 to 5 must give 4 different
        // values.
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1);
    }
    Random r(3), untouched(3);
    EXPECT_EQ(RandomExtensions::MinMax(r, 8, 8), 8);
    // Both generators had the same seed, so equal next values prove that the draw with equal
    // bounds used no number.
    EXPECT_EQ(r.Next(), untouched.Next());
}

TEST(RandomExtensions, ListElementOfASingleElementListDrawsNothing) {
    Random r(11), untouched(11);
    std::vector<int> one{42};
    EXPECT_EQ(RandomExtensions::ListElem(r, one), 42);
    EXPECT_EQ(r.Next(), untouched.Next());

    std::vector<int> many{10, 20, 30};
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        // ListIndex and ListElem each make their own draw here, so the element inserted below need
        // not be the one at this index.
        int index = RandomExtensions::ListIndex(r, many);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        seen.insert(RandomExtensions::ListElem(r, many));
    }
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
}

TEST(RandomExtensions, FloatRangeAndBoolFollowNextDouble) {
    Random r(5), mirror(5);
    for (int i = 0; i < 100; ++i) {
        float f = RandomExtensions::MinMax(r, -2.0f, 6.0f);
        // The fraction is stretched over the width 8 and shifted by -2, so 0.5 would give 2.
        EXPECT_FLOAT_EQ(f, static_cast<float>(-2.0 + 8.0 * mirror.NextDouble()));
        // The mirror takes one number per call as well. A helper that used more or fewer would put
        // all later comparisons out of step.
        EXPECT_EQ(RandomExtensions::Bool(r), mirror.NextDouble() >= 0.5);
    }
}

}  // namespace
