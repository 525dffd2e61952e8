// The shipped game played end to end through the real input path: the bot's scripted
// touches paint the first level's solution, the runners cross and the saved level index
// rises by one; erasing the land under the runners instead leaves them to drown, the
// level is lost and the saved index stays as it was.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/GameScene.h"
#include "game/autoplay/SectionSolution.h"
#include "game/support/ShellScene.h"

namespace {

using shell_testing::ShellTest;

constexpr const char* kFirstSection = "sections/straight_crossing.json";
constexpr long kMaxFrames = 20000;

class PlayedSection : public ShellTest {
protected:
    // Starts the scene with a bot for one level; `solution` edits the first section's
    // solution (on its template, before anything is built from it).
    AutoplayBot* Play(const std::function<void(SectionSolution&)>& solution = {}, int levels = 1) {
        AutoplayBot* bot = nullptr;
        StartScene([&] {
            if (solution) {
                Section* first = GetEngine().GetAssets().LoadTemplate<Section>(kFirstSection);
                ASSERT_NE(first, nullptr);
                auto* s = first->GetComponent<SectionSolution>();
                ASSERT_NE(s, nullptr);
                solution(*s);
            }
            bot = GameScene::AddAutoplayBot(GetEngine(), *app, levels);
        });
        if (!bot) return nullptr;
        EXPECT_TRUE(GameScene::RunUntilFinished(GetEngine(), *bot, kMaxFrames));
        return bot;
    }
};

TEST_F(PlayedSection, PaintingTheSolutionWinsTheFirstLevelAndRaisesTheSavedIndexByOne) {
    engine::LogCapture log;
    AutoplayBot* bot = Play();
    ASSERT_NE(bot, nullptr);
    ASSERT_EQ(bot->results.size(), 1u);
    const AutoplayResult& r = bot->results[0];
    EXPECT_EQ(r.levelIdx, 0);
    EXPECT_EQ(r.sections, (std::vector<std::string>{"StraightCrossing", "HomeStretch"}));
    EXPECT_TRUE(r.won) << r.Describe();
    EXPECT_EQ(Core().GameStateMachine.CurrentState(), &Core().GS_WON);
    EXPECT_EQ(SavedCount(SavedDataTUCategory::PLAYER_LEVEL), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
}

// The second level is built while the first one's objects are still in the scene (they go
// at the end of that frame): its runners must plan over their own section's ground.
TEST_F(PlayedSection, TwoLevelsInARowAreBothWonAsTheirSolutionsPlan) {
    AutoplayBot* bot = Play({}, 2);
    ASSERT_NE(bot, nullptr);
    ASSERT_EQ(bot->results.size(), 2u);
    for (const AutoplayResult& r : bot->results) EXPECT_TRUE(r.AsPlanned()) << r.Describe();
    EXPECT_EQ(bot->results[1].levelIdx, 1);
    EXPECT_EQ(SavedCount(SavedDataTUCategory::PLAYER_LEVEL), 2);
}

TEST_F(PlayedSection, ErasingTheLandUnderTheRunnersDrownsThemAndKeepsTheSavedIndex) {
    // Begun on water, so the stroke erases; it sweeps the start land where the runners stand.
    AutoplayBot* bot = Play([](SectionSolution& s) {
        s.strokes = {SweepStroke({-10.5f, -7.0f}, {10.5f, 5.0f}, 2.0f, 0.2f, 3.0f)};
        s.timeLimit = 15;
    });
    ASSERT_NE(bot, nullptr);
    ASSERT_EQ(bot->results.size(), 1u);
    const AutoplayResult& r = bot->results[0];
    EXPECT_FALSE(r.won) << r.Describe();
    // Left in the water, they drown, the lead last: the level is lost.
    EXPECT_EQ(r.reason, "game over") << r.Describe();
    EXPECT_EQ(Core().GameStateMachine.CurrentState(), &Core().GS_GAME_OVER);
    EXPECT_EQ(SavedCount(SavedDataTUCategory::PLAYER_LEVEL), -1);
    app->Quit();
    EXPECT_EQ(Core().CurrentLevelIdx(), 0);
}

}  // namespace
