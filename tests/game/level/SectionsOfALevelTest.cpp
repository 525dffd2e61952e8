// A level of several sections in the core game, over the wired test section (ground with
// pooled tiles, the shipped player, a camera rig, an immobile body, the level's rewards):
// the section states follow each other with the section index, each next section is set
// up for play like the first, the old one's tiles go back to their pool, and a stroke
// held when play stops is ended.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/actors/EnemySpawn.h"
#include "game/input/CamController.h"
#include "game/input/ImmobileWhenEditing.h"
#include "game/input/Player.h"
#include "game/level/CoreController.h"
#include "game/level/LevelRewards.h"
#include "game/level/SectionWorld.h"
#include "toolkit/foundation/PoolsManager.h"

namespace {

using Tessel::Pooling::PoolsManager;

struct SectionsOfALevel : ::testing::Test, game_test::SectionWorld {
    ProgressionDef levels;
    CoreController* core = nullptr;
    CamController* rig = nullptr;
    ScoreController* score = nullptr;
    std::vector<std::string> events;  // "<event> <section index>"

    void SetUp() override {
        ASSERT_NE(prototype, nullptr) << (errors.empty() ? "" : errors.front());
        // No enemies: nothing but the test ends a section.
        for (EnemySpawn* spawn : prototype->gameObject()->GetComponentsInChildren<EnemySpawn>(true))
            spawn->gameObject()->SetActive(false);
        LevelDef level;
        level.levelCount = 1;
        level.forcedSections = {prototype, prototype, prototype};
        levels.levels = {level};
        levels.sections = {prototype};
        def.rewards = {10, 50, 100, 10, 2};
        core = AddCoreGame(levels);
        rig = core->cam.Get();
        score = core->scoreController.Get();
        for (auto [event, name] : {std::pair{&core->onSectionCompleted, "completed"},
                                   {&core->onSectionChanged, "changed"},
                                   {&core->onGameWon, "won"},
                                   {&core->onGameOver, "over"}}) {
            std::string n = name;
            event->Add(
                [this, n] { events.push_back(n + " " + std::to_string(core->CurrentSectionIndex())); });
        }
    }
    GameStateType* State() const { return core->GameStateMachine.CurrentState(); }
    RunnersAllyLogic* Logic() const { return core->CurrentSection()->runnersAllyLogic.Get(); }
    Player* ThePlayer() const { return core->CurrentPlayer()->GetComponent<Player>(); }
    // Through the section's ending and transition into play on the next one.
    void ToNextSection() { engine.RunFor(def.sectionEndingDuration + def.sectionTransitionDuration + 0.1); }
    const PoolsManager::Pool& TilePool() const {
        const auto& pools = PoolsManager::Instance()->Pools();
        EXPECT_EQ(pools.size(), 1u) << "only the ground's tiles are pooled";
        return pools.begin()->second;
    }
};

TEST_F(SectionsOfALevel, ThreeSectionsArePlayedInOrderEachSetUpForPlayAndTheLastWinsTheLevelOnce) {
    engine::LogCapture log;
    core->Warmup(0);
    core->Go();
    engine.RunFrames(2);
    const PoolsManager::Pool& pool = TilePool();
    const int tilesCreated = pool.totalObjectsCount;
    ASSERT_GT(tilesCreated, 0);

    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE("section " + std::to_string(index));
        ASSERT_EQ(State(), &core->GS_STARTED);
        ASSERT_EQ(core->CurrentSectionIndex(), index);
        Section* section = core->CurrentSection();
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->transform()->position(), glm::vec3(0));
        Player* player = ThePlayer();
        EXPECT_EQ(player->section.Get(), section);
        EXPECT_EQ(player->paintable.Get(), section->paintable.Get());
        EXPECT_EQ(player->positionFromScreenPos.Get(), section->positionFromScreenPos.Get());
        EXPECT_EQ(section->gameObject()->GetComponentInChildren<ImmobileWhenEditing>()->player.Get(), player);
        EXPECT_EQ(rig->cameraLogic.Get(), section->cameraLogic.Get());
        EXPECT_NEAR(glm::distance(rig->transform()->position(), section->start->position()), 0, 1.5f)
            << "the rig has come to the section's start";
        EXPECT_EQ(pool.totalObjectsCount, tilesCreated) << "each section reuses the tiles given back";

        engine::Ref<Section> played = section;
        Logic()->DidWinEvent.Invoke();  // the runners reach the goal
        if (index == 2) break;
        EXPECT_EQ(State(), &core->GS_SECTION_ENDING);
        engine.RunFor(def.sectionEndingDuration + 0.05);
        EXPECT_EQ(State(), &core->GS_SECTION_TRANSTION);
        EXPECT_TRUE(rig->Gliding()) << "the camera glides from the old goal to the new start";
        engine.Tick();
        EXPECT_FALSE(played) << "the section played is gone";
        engine.RunFor(def.sectionTransitionDuration);
    }
    EXPECT_EQ(State(), &core->GS_WON);
    EXPECT_EQ(events,
              (std::vector<std::string>{"completed 0", "changed 1", "completed 1", "changed 2", "won 2"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "VICTORY"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "destroyed whereas not ready"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);

    // The next warm-up gives the last section's tiles back: the pool then holds the same
    // objects as after the first section, free and used alike.
    const size_t usedBefore = pool.usedObjets.size(), freeBefore = pool.freeObjects.size();
    core->Warmup(0);
    engine.Tick();
    EXPECT_EQ(pool.totalObjectsCount, tilesCreated);
    EXPECT_EQ(pool.usedObjets.size(), usedBefore);
    EXPECT_EQ(pool.freeObjects.size(), freeBefore);
    EXPECT_EQ(int(pool.usedObjets.size() + pool.freeObjects.size()), tilesCreated);
}

TEST_F(SectionsOfALevel, ALossInTheSecondSectionIsTheLevelsGameOver) {
    core->Warmup(0);
    core->Go();
    Logic()->DidWinEvent.Invoke();
    ToNextSection();
    ASSERT_EQ(State(), &core->GS_STARTED);
    Logic()->DidLoseEvent.Invoke();
    Logic()->DidWinEvent.Invoke();  // too late
    EXPECT_EQ(State(), &core->GS_GAME_OVER);
    EXPECT_EQ(events, (std::vector<std::string>{"completed 0", "changed 1", "over 1"}));
}

// The player's stroke under the finger is ended when play stops: it used to keep the game
// at the editing time scale (0.5) into the next section or level.
TEST_F(SectionsOfALevel, AStrokeHeldWhenPlayStopsIsEndedAndTheTimeScaleIsBackToOne) {
    struct Case {
        const char* name;
        std::function<void()> stop;
    };
    const Case cases[] = {
        {"section won", [this] { Logic()->DidWinEvent.Invoke(); }},
        {"level lost", [this] { Logic()->DidLoseEvent.Invoke(); }},
        {"level warmed up again", [this] { core->Warmup(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core->Warmup(0);
        core->Go();
        engine.Tick();
        ThePlayer()->InputDown({});
        ASSERT_FLOAT_EQ(engine.Time().timeScale, def.timeScaleWhenEditing);
        c.stop();
        EXPECT_FLOAT_EQ(engine.Time().timeScale, 1);
        EXPECT_EQ(ThePlayer()->currentInput(), Player::CurrentInput::None);
    }
}

// Score and coins carry across the level's sections and follow the tuning's rules.
TEST_F(SectionsOfALevel, RunnersGatheredAndBroughtHomeScoreAndTheLevelsWinPaysCoins) {
    int coinsWon = 0;
    core->currenciesController.onWinCurrencies.Add(
        [&](int32_t count, engine::Transform*) { coinsWon += count; });
    core->Warmup(0);
    core->Go();
    int64_t expected = 0;
    int home = 0;
    for (int index = 0; index < 3; ++index) {
        RunnersAllyLogic* logic = Logic();
        ASSERT_NE(logic->mainRunner.Get(), nullptr);
        ASSERT_TRUE(logic->waitingRunners.empty() && logic->followers.empty())
            << "one runner in this section";
        if (index == 1) {
            // A runner that joins the file scores once, however often it joins.
            RunnerAlly* joiner =
                engine.Instantiate(*def.runnerAllyPrefab, logic->transform())->GetComponent<RunnerAlly>();
            for (int k = 0; k < 2; ++k) {
                logic->followers.push_back(joiner);
                logic->FollowersDidChange.Invoke();
                logic->followers.clear();
                logic->FollowersDidChange.Invoke();
            }
            logic->followers.push_back(joiner);
            expected += 10;
        }
        if (index == 2) logic->runnersLost = 1;  // a runner of this section drowned
        const int runners = index == 1 ? 2 : 1;
        home += runners;
        expected += 50 * runners + (index == 2 ? 0 : 100);
        logic->DidWinEvent.Invoke();
        EXPECT_EQ(score->Score(), expected) << "section " << index;
        if (index < 2) ToNextSection();
    }
    ASSERT_EQ(State(), &core->GS_WON);
    EXPECT_EQ(core->rewards->RunnersHome(), home);
    EXPECT_EQ(coinsWon, 10 + 2 * home);
    EXPECT_EQ(core->currenciesController.CurrenciesWon(), 10 + 2 * home);
    core->Warmup(0);
    EXPECT_EQ(score->Score(), 0);
    EXPECT_EQ(core->rewards->RunnersHome(), 0);
}

}  // namespace
