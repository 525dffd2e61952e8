/*
 * Checks how a level's list of sections is put together: which range of the progression an index
 * falls in, how an initial and a final section frame the drawn ones, when forced sections replace
 * the draw, and what follows when a difficulty has no section left. The tests fill the fixture's
 * progression by hand and reach it through `def`, which points at it, so an edit counts from the
 * next call on. Levels are compared by section name, and captured log lines prove that a refill or
 * fallback took place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/CoreDef.h"
#include "game/level/LevelGenerator.h"
#include "toolkit/foundation/RandomExtensions.h"

namespace {

using Tessel::Random;
using Names = std::vector<std::string>;

// A progression built in code over section objects that only carry a difficulty.
class LevelGeneratorTest : public ::testing::Test {
protected:
    LevelGeneratorTest() { def.progression = &progression; }

    // Levels are compared by these names alone, so two sections of one test need different names.
    engine::Ref<Section> MakeSection(const std::string& name, int difficulty) {
        auto* go = engine.CreateGameObject(name);
        auto* section = go->AddComponent<Section>();
        section->difficulty = difficulty;
        return section;
    }
    // The first number of a pool entry is the difficulty it asks for. In a drawn level
    // `sectionCount` includes the initial and final sections, so 4 with both present leaves two
    // draws.
    static LevelDef Level(int sectionCount, std::vector<DifficultyPoolElem> pool,
                          std::vector<DifficultyPoolElem> alt = {}, int levelCount = 1) {
        LevelDef level;
        level.levelCount = levelCount;
        level.sectionCount = sectionCount;
        level.randomDiffPool = std::move(pool);
        level.randomDiffPoolAlt = std::move(alt);
        return level;
    }
    static Names NamesOf(const SectionList& list) {
        Names out;
        for (const auto& s : list) out.push_back(s ? s->gameObject()->name : "<none>");
        return out;
    }
    // Each call seeds its own generator, so no earlier draw shifts the result and the same
    // arguments can be compared with themselves.
    Names Generate(int64_t levelIdx, int seed, const SectionList* force = nullptr,
                   const SectionList* previous = nullptr) {
        Random random(seed);
        return NamesOf(LevelGenerator::GenerateLevel(&def, levelIdx, random, force, previous));
    }

    engine::Engine engine;
    CoreDef def;
    ProgressionDef progression;
};

TEST_F(LevelGeneratorTest, LevelRangesFollowTheLevelCountsAndTheLastRangeNeverEnds) {
    struct Case {
        std::vector<int> counts;
        int64_t index;
        size_t expected;
    };
    // Counts 3, 2, 5 give range 0 the indices 0 to 2, range 1 the indices 3 and 4, and range 2
    // everything from 5 up. A negative index falls in the first range.
    const std::vector<Case> cases{
        {{3, 2, 5}, 0, 0},
        {{3, 2, 5}, 2, 0},
        {{3, 2, 5}, 3, 1},
        {{3, 2, 5}, 4, 1},
        {{3, 2, 5}, 5, 2},
        {{3, 2, 5}, 9, 2},
        {{3, 2, 5}, 1000, 2},
        {{3, 2, 5}, -4, 0},
        // a level count of 0 is skipped unless it is the last
        {{3, 0, 2}, 3, 2},
        {{3, 0}, 7, 1},
    };
    for (const Case& c : cases) {
        progression.levels.clear();
        for (int count : c.counts) progression.levels.push_back(Level(1, {}, {}, count));
        const LevelDef* level = def.GetLevel(c.index);
        ASSERT_NE(level, nullptr);
        // The returned pointer points into `progression.levels`, so the subtraction gives the
        // range's position; a null must be ruled out first.
        EXPECT_EQ(level - progression.levels.data(), static_cast<ptrdiff_t>(c.expected))
            << "index " << c.index;
    }
    progression.levels.clear();
    EXPECT_EQ(def.GetLevel(0), nullptr);
}

TEST_F(LevelGeneratorTest, InitialAndFinalSectionsFrameTheDrawnOnesAndOddPositionsUseTheAltPool) {
    progression.initialSection = MakeSection("Initial", 9);
    progression.finalSection = MakeSection("Final", 9);
    progression.sections = {MakeSection("Easy", 0), MakeSection("Hard", 1)};
    // Positions count from the level's start: Initial takes 0, the odd position 1 draws from the
    // alternative pool (Hard), the even position 2 from the main one (Easy), and Final takes 3.
    // Each pool leads to a single section, so the seed cannot matter.
    progression.levels = {Level(4, {{0, 1}}, {{1, 1}})};
    for (int seed = 0; seed < 20; ++seed)
        EXPECT_EQ(Generate(0, seed), (Names{"Initial", "Hard", "Easy", "Final"})) << "seed " << seed;

    // Without an initial section the first drawn position is 0 (even): the main pool.
    progression.initialSection = nullptr;
    // Three draws are needed now, at positions 0, 1 and 2, so Easy comes twice although it is the
    // only section of its difficulty.
    EXPECT_EQ(Generate(0, 1), (Names{"Easy", "Hard", "Easy", "Final"}));
}

TEST_F(LevelGeneratorTest, ForcedSectionsAreTheWholeMiddleAndUseNoRandomNumber) {
    progression.initialSection = MakeSection("Initial", 0);
    progression.finalSection = MakeSection("Final", 0);
    progression.sections = {MakeSection("A", 0)};
    // The count of 6 gives way to the forced list: three forced sections plus the two around them
    // make five.
    LevelDef level = Level(6, {{0, 1}});
    level.forcedSections = {MakeSection("F1", 5), MakeSection("F2", 7), MakeSection("F3", 5)};
    progression.levels = {level};

    // Twin generators with one seed: if generating had drawn even once from `random`, the next
    // numbers would differ.
    Random random(4), untouched(4);
    SectionList out = LevelGenerator::GenerateLevel(&def, 0, random, nullptr, nullptr);
    EXPECT_EQ(NamesOf(out), (Names{"Initial", "F1", "F2", "F3", "Final"}));
    EXPECT_EQ(random.Next(), untouched.Next());
}

TEST_F(LevelGeneratorTest, AForcedLevelReplacesTheMiddleWhateverThePoolsHold) {
    progression.finalSection = MakeSection("Final", 0);
    progression.sections = {MakeSection("A", 0), MakeSection("B", 0)};
    progression.levels = {Level(5, {{0, 1}})};
    SectionList force{MakeSection("Debug", 3)};
    EXPECT_EQ(Generate(0, 8, &force), (Names{"Debug", "Final"}));
    SectionList empty;
    EXPECT_EQ(Generate(0, 8, &empty).size(), 5u) << "an empty forced level generates normally";
}

TEST_F(LevelGeneratorTest, ADifficultyThatRunsOutIsRefilledWithAnInfoLineAndMayRepeat) {
    progression.sections = {MakeSection("Only", 0), MakeSection("Other", 1)};
    // The first draw empties difficulty 0, so the second and the third each refill it: two log
    // lines. Other never appears, since a refill serves only the difficulty asked for.
    progression.levels = {Level(3, {{0, 1}})};
    engine::LogCapture log;
    EXPECT_EQ(Generate(0, 5), (Names{"Only", "Only", "Only"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "No more section with diff 0"), 2);

    // Two sections, four draws: both come once before either repeats, and the refill puts
    // the whole difficulty back in the pool, so the fourth draw needs no refill.
    progression.sections.push_back(MakeSection("Second", 0));
    progression.levels = {Level(4, {{0, 1}})};
    log.Clear();
    Names level = Generate(0, 12);
    ASSERT_EQ(level.size(), 4u);
    EXPECT_NE(level[0], level[1]);
    // The second and third names are not compared, because the refill between them may bring the
    // same section twice in a row.
    EXPECT_NE(level[2], level[3]);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "No more section with diff 0"), 1);
}

TEST_F(LevelGeneratorTest, PreviousSectionsStayOutUntilTheirDifficultyRunsOut) {
    engine::Ref<Section> a = MakeSection("A", 0), b = MakeSection("B", 0);
    progression.sections = {a, b};
    progression.levels = {Level(1, {{0, 1}})};
    SectionList previous{a};
    // Were A merely less likely, some of the twenty seeds would still pick it.
    for (int seed = 0; seed < 20; ++seed) EXPECT_EQ(Generate(0, seed, nullptr, &previous), (Names{"B"}));

    // Both kept out: the refill brings every section of the difficulty back.
    SectionList both{a, b};
    engine::LogCapture log;
    // Either section is a valid pick after the refill, so only the size is checked.
    EXPECT_EQ(Generate(0, 3, nullptr, &both).size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "No more section with diff 0"), 1);
}

TEST_F(LevelGeneratorTest, ADifficultyNoSectionHasWarnsAndPicksAnySection) {
    progression.sections = {MakeSection("A", 0), MakeSection("B", 1)};
    progression.levels = {Level(1, {{7, 1}}, {}, 10)};
    engine::LogCapture log;
    // Index 4 lies in the range at position 0, so the warning's "level 4" shows that it names the
    // requested index and not the range. The refill is tried and logged before the fallback to
    // another difficulty.
    Names level = Generate(4, 2);
    ASSERT_EQ(level.size(), 1u);
    EXPECT_TRUE(level[0] == "A" || level[0] == "B");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "No more section with diff 7"), 1);
    EXPECT_EQ(
        log.Count(
            engine::LogLevel::Warning,
            "No section with difficulty 7 found, referenced in level 4. Will use random other difficulty"),
        1);
}

TEST_F(LevelGeneratorTest, TheSameSeedAndSectionsToAvoidGiveTheSameLevel) {
    // Two sections for each of the difficulties 0, 1 and 2; avoiding S1 leaves S4 as the only
    // difficulty 1 section until a refill.
    for (int i = 0; i < 6; ++i) progression.sections.push_back(MakeSection("S" + std::to_string(i), i % 3));
    progression.levels = {Level(6, {{0, 2}, {1, 1}, {2, 3}}, {{1, 1}, {2, 1}})};
    SectionList avoid{progression.sections[1]};
    // Guards against a generator that ignores its seed, which would pass the repeat check below.
    bool someDiffer = false;
    const Names first = Generate(0, 77, nullptr, &avoid);
    for (int seed = 0; seed < 30; ++seed) {
        EXPECT_EQ(Generate(0, seed, nullptr, &avoid), Generate(0, seed, nullptr, &avoid));
        someDiffer |= Generate(0, seed, nullptr, &avoid) != first;
    }
    EXPECT_TRUE(someDiffer) << "other seeds give other levels";
}

TEST_F(LevelGeneratorTest, BadTuningIsReportedAndGivesAShorterLevelWithoutCrashing) {
    engine::LogCapture log;
    Random random(1);
    EXPECT_TRUE(LevelGenerator::GenerateLevel(nullptr, 0, random, nullptr, nullptr).empty());
    CoreDef noProgression;
    EXPECT_TRUE(LevelGenerator::GenerateLevel(&noProgression, 0, random, nullptr, nullptr).empty());
    // The fixture's progression is set but still has no levels, which is a different case from the
    // missing progression above.
    EXPECT_TRUE(Generate(0, 1).empty()) << "no level";
    progression.levels = {Level(2, {{0, 1}})};
    EXPECT_TRUE(Generate(0, 1).empty()) << "no section to draw";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "LevelGenerator"),
              4);  // the last one once, not per position
}

}  // namespace
