// The game spine end to end on the shipped data: the core game's scene template, its
// tuning and the section templates, warmed up, played and won.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"
#include "game/core/CoreDef.h"
#include "game/level/CoreController.h"

namespace {

TEST(Spine, ShippedCoreGameWarmsUpTheSameLevelTwiceThenWinsWithItsEventsInOrder) {
    engine::Engine engine;
    engine::LogCapture log;
    engine::GameObject* prototype = engine.GetAssets().LoadTemplate("templates/core_game.json");
    ASSERT_NE(prototype, nullptr);
    engine::GameObject* game = engine.Instantiate(*prototype);
    auto* core = game->GetComponent<CoreController>();
    ASSERT_NE(core, nullptr);
    ASSERT_NE(core->def, nullptr);
    EXPECT_TRUE(engine.GetAssets().Errors().empty()) << engine.GetAssets().Errors().front();

    std::vector<std::string> events;
    core->onWarmup.Add([&] { events.push_back("warmup"); });
    core->onGameStarted.Add([&] { events.push_back("started"); });
    core->onGameWon.Add([&] { events.push_back("won"); });
    core->onGameOver.Add([&] { events.push_back("over"); });

    core->Warmup(0);
    const SectionList first = core->CurrentLevelPrefabs();
    ASSERT_FALSE(first.empty());
    engine.RunFrames(2);
    core->Warmup(0);
    EXPECT_EQ(core->CurrentLevelPrefabs(), first);
    engine.RunFrames(2);

    core->Go();
    engine.RunFrames(5);
    ASSERT_NE(core->CurrentSection(), nullptr);
    // Each section of the level won in turn (the opening one, any drawn ones, the closing one).
    for (size_t s = 0; s < core->CurrentLevelPrefabs().size(); ++s) {
        core->CurrentSection()->runnersAllyLogic->DidWinEvent.Invoke();
        for (int frame = 0;
             frame < 1000 && (core->GameStateMachine.CurrentState() == &core->GS_SECTION_ENDING ||
                              core->GameStateMachine.CurrentState() == &core->GS_SECTION_TRANSTION);
             ++frame)
            engine.Tick();
    }
    engine.RunFrames(2);
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_WON);
    EXPECT_EQ(events, (std::vector<std::string>{"warmup", "warmup", "started", "won"}));

    // The next level: the shipped progression keeps the previous templates out.
    core->Warmup(1);
    ASSERT_TRUE(core->previousSectionsToRemove.has_value());
    EXPECT_EQ(*core->previousSectionsToRemove, first);
    core->Go();
    core->CurrentSection()->runnersAllyLogic->DidLoseEvent.Invoke();
    EXPECT_EQ(events,
              (std::vector<std::string>{"warmup", "warmup", "started", "won", "warmup", "started", "over"}));

    std::vector<std::string> milestones;
    for (const engine::LogEntry& e : log.Entries())
        if (e.message == "Enter Game" || e.message == "VICTORY" || e.message == "GAME OVER")
            milestones.push_back(e.message);
    // Play (re)starts at each section of the first level (the opening and the closing one).
    EXPECT_EQ(milestones,
              (std::vector<std::string>{"Enter Game", "Enter Game", "VICTORY", "Enter Game", "GAME OVER"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
