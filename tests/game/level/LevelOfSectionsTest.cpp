// A level of several sections in the shipped game: the bot plays a level of four sections
// through the real input path to its end, the section events follow the section index,
// the level is won once and the saved index rises once, with score and coins earned; a
// loss in the second section is the level's game over and keeps the saved index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/GameScene.h"
#include "game/support/ShellScene.h"

namespace {

using shell_testing::ShellTest;

constexpr long kMaxFrames = 30000;

class LevelOfSections : public ShellTest {
protected:
    std::vector<std::string> events;  // "<event> <section index>"

    // The saved level made of the progression's opening section, `sections` and its closing section.
    void StartLevel(const std::vector<const char*>& sections) {
        StartScene([&] {
            for (const char* path : sections) {
                Section* s = GetEngine().GetAssets().LoadTemplate<Section>(path);
                ASSERT_NE(s, nullptr) << path;
                Core().debugForcedLevel.push_back(s);
            }
            for (auto [event, name] : {std::pair{&Core().onSectionCompleted, "completed"},
                                       {&Core().onSectionChanged, "changed"},
                                       {&Core().onGameWon, "won"},
                                       {&Core().onGameOver, "over"}}) {
                std::string n = name;
                event->Add(
                    [this, n] { events.push_back(n + " " + std::to_string(Core().CurrentSectionIndex())); });
            }
        });
    }
};

TEST_F(LevelOfSections, FourSectionsPlayedToTheEndWinTheLevelOnceAndRaiseTheSavedIndexOnce) {
    engine::LogCapture log;
    AutoplayBot* bot = nullptr;
    StartLevel({"sections/gather_crossing.json", "sections/climb_crossing.json"});
    bot = GameScene::AddAutoplayBot(GetEngine(), *app, 1);
    ASSERT_TRUE(GameScene::RunUntilFinished(GetEngine(), *bot, kMaxFrames));
    ASSERT_EQ(bot->results.size(), 1u);
    const AutoplayResult& r = bot->results[0];
    EXPECT_EQ(r.sections, (std::vector<std::string>{"StraightCrossing", "GatherCrossing", "ClimbCrossing",
                                                    "HomeStretch"}));
    ASSERT_EQ(r.played.size(), 4u) << r.Describe();
    for (const AutoplaySectionResult& s : r.played) EXPECT_TRUE(s.AsPlanned()) << s.Describe();
    EXPECT_TRUE(r.AsPlanned()) << r.Describe();
    EXPECT_EQ(events, (std::vector<std::string>{"completed 0", "changed 1", "completed 1", "changed 2",
                                                "completed 2", "changed 3", "won 3"}));
    EXPECT_EQ(SavedCount(SavedDataTUCategory::PLAYER_LEVEL), 1);
    // Every runner home scores: at least the leaders and the planned followers.
    const CoreDef& def = *Core().def;
    EXPECT_GE(Core().scoreController->Score(), int64_t(def.rewards.scorePerRunnerHome) * (4 + r.followers));
    EXPECT_EQ(SavedCount(SavedDataTUCategory::CURRENCY), Core().currenciesController.CurrenciesWon());
    EXPECT_EQ(Core().currenciesController.CurrenciesWon(),
              def.rewards.coinsPerLevelWon + def.rewards.coinsPerRunnerHome * Core().rewards->RunnersHome());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "destroyed whereas not ready"), 0);
}

TEST_F(LevelOfSections, ALossInTheSecondSectionEndsTheLevelAsLostAndKeepsTheSavedIndex) {
    StartLevel({"sections/gather_crossing.json", "sections/climb_crossing.json"});
    Core().Go();
    Core().CurrentSection()->runnersAllyLogic->DidWinEvent.Invoke();
    GetEngine().RunFor(Core().def->sectionEndingDuration + Core().def->sectionTransitionDuration + 0.1);
    ASSERT_EQ(Core().GameStateMachine.CurrentState(), &Core().GS_STARTED);
    ASSERT_EQ(Core().CurrentSectionIndex(), 1);
    Core().CurrentSection()->runnersAllyLogic->DidLoseEvent.Invoke();
    EXPECT_EQ(Core().GameStateMachine.CurrentState(), &Core().GS_GAME_OVER);
    EXPECT_EQ(events, (std::vector<std::string>{"completed 0", "changed 1", "over 1"}));
    EXPECT_EQ(SavedCount(SavedDataTUCategory::PLAYER_LEVEL), -1);
    EXPECT_LE(SavedCount(SavedDataTUCategory::CURRENCY), 0) << "coins come with a won level";
    app->Quit();
    EXPECT_EQ(Core().CurrentLevelIdx(), 0);
    EXPECT_EQ(Core().CurrentSectionIndex(), 0);
}

}  // namespace
