// The gate and enemy sections played alone in the shipped game scene by the autoplay bot
// (scripted touches through the input controller, core game and player): each reference
// solution wins; the enemy-isolated gate holds with game time standing still until the
// solution's erase cuts its enemy off; wrong solutions lose.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/reflect/Assets.h"
#include "game/actors/Enemy.h"
#include "game/actors/EnemySpawn.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/actors/SpawnWhenReachGround.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/GameScene.h"
#include "game/autoplay/SectionSolution.h"
#include "game/gates/IslandSpawn.h"
#include "game/gates/TriggerStopForEnemyIsolated.h"
#include "game/gates/TriggerStopForFollowers.h"
#include "game/gates/TriggerStopForIslandDrawn.h"
#include "game/level/Section.h"
#include "game/support/ShellScene.h"

namespace {

using shell_testing::ShellTest;

constexpr long kMaxFrames = 20000;

class GateSections : public ShellTest {
protected:
    // Plays the section template at `path` in a level of its own (after the progression's
    // opening section, as the section test command does), its solution first edited by
    // `edit`; `eachFrame` runs after every frame in which that section is the one played,
    // and `whenWon` once, as that section is won (before the level moves on to its closing
    // section). The bot's result, or nullptr.
    const AutoplayResult* Play(const std::string& path,
                               const std::function<void(SectionSolution&)>& edit = {},
                               const std::function<void()>& eachFrame = {},
                               const std::function<void()>& whenWon = {}) {
        AutoplayBot* bot = nullptr;
        std::string name;
        StartScene([&] {
            Section* section = GetEngine().GetAssets().LoadTemplate<Section>(path);
            if (section) name = section->gameObject()->name;
            ASSERT_NE(section, nullptr) << path;
            if (edit) {
                auto* solution = section->GetComponent<SectionSolution>();
                ASSERT_NE(solution, nullptr) << path;
                edit(*solution);
            }
            Core().debugForcedLevel = {section};
            if (whenWon) {
                auto done = std::make_shared<bool>(false);
                auto check = [this, done, name, whenWon] {
                    if (*done || !Current() || Current()->gameObject()->name != name) return;
                    *done = true;
                    whenWon();
                };
                Core().onSectionCompleted.Add(check);
                Core().onGameWon.Add(check);
            }
            bot = GameScene::AddAutoplayBot(GetEngine(), *app, 1);
        });
        if (!bot) return nullptr;
        for (long i = 0; i < kMaxFrames && !bot->Finished(); ++i) {
            GetEngine().Tick();
            if (eachFrame && !bot->Finished() && Current() && Current()->gameObject()->name == name)
                eachFrame();
        }
        EXPECT_TRUE(bot->Finished()) << path;
        if (!bot->Finished() || bot->results.size() != 1) return nullptr;
        return &bot->results[0];
    }

public:
    engine::Engine& Game() { return GetEngine(); }
    Section* Current() { return Core().CurrentSection(); }
    template <class T>
    T* InSection() {
        return Current()->gameObject()->GetComponentInChildren<T>(true);
    }
};

// Each section's solution wins with every follower it plans, and the section's own rule
// is seen at work on the way: a gate that held the lead (and let it go), hunting enemies
// that stayed cut off, a carrier that landed and released its enemies.
TEST_F(GateSections, EachGateAndEnemySectionIsWonByItsSolutionWithItsRuleAtWork) {
    struct Case {
        const char* path;
        // Called after every frame; true once the section's rule has been seen at work.
        std::function<bool(GateSections&)> seen;
        // Checked on the won section.
        std::function<void(GateSections&)> after;
    };
    const Case cases[] = {
        {"sections/followers_gate.json",
         [](GateSections& t) { return t.InSection<TriggerStopForFollowers>()->isStopped; },
         [](GateSections& t) {
             auto* gate = t.InSection<TriggerStopForFollowers>();
             EXPECT_FALSE(gate->enabled());  // opened for good
             const auto& followers = t.Current()->runnersAllyLogic->followers;
             for (const auto& spawn : gate->alliesToWait)
                 EXPECT_NE(std::find(followers.begin(), followers.end(), spawn->allyInstance),
                           followers.end());
         }},
        {"sections/island_gate.json",
         [](GateSections& t) {
             return t.InSection<TriggerStopForIslandDrawn>()->isStopped &&
                    !t.InSection<IslandSpawn>()->hasSpawned;
         },
         [](GateSections& t) {
             EXPECT_TRUE(t.InSection<IslandSpawn>()->hasSpawned);
             EXPECT_FALSE(t.InSection<TriggerStopForIslandDrawn>()->isStopped);
         }},
        {"sections/enemies_avoid.json",
         [](GateSections& t) {
             int hunting = 0;
             for (Enemy* e : t.Current()->gameObject()->GetComponentsInChildren<Enemy>(false))
                 hunting += e->HasTarget();
             return hunting == 2;
         },
         [](GateSections& t) {
             const std::vector<Enemy*> enemies =
                 t.Current()->gameObject()->GetComponentsInChildren<Enemy>(false);
             ASSERT_EQ(enemies.size(), 2u);
             for (Enemy* e : enemies)
                 EXPECT_NE(e->pathFinder->CanReach(), PathFinder::ReachableState::CanReach);
         }},
        {"sections/carrier_crossing.json",
         [](GateSections& t) { return !t.InSection<SpawnWhenReachGround>()->enabled(); },
         [](GateSections& t) {
             auto* carrier = t.InSection<SpawnWhenReachGround>();
             std::vector<Enemy*> released;
             for (Enemy* e : t.Current()->gameObject()->GetComponentsInChildren<Enemy>(true))
                 if (e->gameObject() != carrier->gameObject()) released.push_back(e);
             ASSERT_EQ(released.size(), carrier->prefabToSpawn.size());
             // Released onto land (they stand on the navigation mesh) from which no route leads to anyone.
             engine::NavMesh& nav = t.Game().Get<engine::NavMesh>();
             for (Enemy* e : released) {
                 engine::NavMeshHit hit;
                 EXPECT_TRUE(nav.SamplePosition(e->transform()->position(), 1.0f, hit));
                 EXPECT_NE(e->pathFinder->CanReach(), PathFinder::ReachableState::CanReach);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::LogCapture log;
        bool seen = false, checkedWon = false;
        const AutoplayResult* r = Play(
            c.path, {}, [&] { seen = seen || c.seen(*this); },
            [&] {
                c.after(*this);
                checkedWon = true;
            });
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->AsPlanned()) << r->Describe();
        EXPECT_GT(r->expectedFollowers, 0);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(checkedWon);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
        // Played after the opening section, the followers gate's second stroke (back at the
        // start) begins while the camera follows the lead at the gate: the bot notes that
        // part of it is off the screen; the section is still won with every follower.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, ""),
                  log.Count(engine::LogLevel::Warning, "leaves the screen"));
        EXPECT_LE(log.Count(engine::LogLevel::Warning, "leaves the screen"), 1);
    }
}

TEST_F(GateSections, TheEnemyGateHoldsWithTimeStillUntilTheSolutionCutsTheEnemyOff) {
    engine::LogCapture log;
    TriggerStopForEnemyIsolated* gate = nullptr;
    Enemy* enemy = nullptr;
    int heldFrames = 0, heldAndMoving = 0;
    double holdStart = -1, holdEnd = -1, unscaledStart = 0, unscaledEnd = 0;
    bool releasedCutOff = false;
    const AutoplayResult* r = Play("sections/enemy_gate.json", {}, [&] {
        if (!gate) {
            gate = Current()->gameObject()->GetComponentInChildren<TriggerStopForEnemyIsolated>();
            ASSERT_NE(gate, nullptr);
            ASSERT_EQ(gate->enemiesToIsolate.size(), 1u);
            enemy = gate->enemiesToIsolate[0]->enemyInstance.Get();
            ASSERT_NE(enemy, nullptr);
        }
        const engine::Time& time = GetEngine().Time();
        if (gate->isStopped) {
            ++heldFrames;
            if (time.timeScale != 0) ++heldAndMoving;
            if (holdStart < 0) holdStart = time.time, unscaledStart = time.unscaledTime;
            holdEnd = time.time;
            unscaledEnd = time.unscaledTime;
        } else if (holdStart >= 0 && !releasedCutOff) {
            // The first frame after the hold: time runs again, the enemy lives but cannot reach.
            releasedCutOff = time.timeScale == 1 && enemy && enemy->HasTarget() &&
                             enemy->pathFinder->CanReach() == PathFinder::ReachableState::CannotReach;
        }
    });
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->AsPlanned()) << r->Describe();
    EXPECT_GT(heldFrames, 30);
    EXPECT_EQ(heldAndMoving, 0);
    // Only the frames of the erase's press and lift let editing time through.
    EXPECT_GT(unscaledEnd - unscaledStart, 1.0);
    EXPECT_LT(holdEnd - holdStart, 0.1 * (unscaledEnd - unscaledStart)) << holdStart << " .. " << holdEnd;
    EXPECT_TRUE(releasedCutOff);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "AutoplayBot"), 0);
}

// Wrong solutions lose: a straight bridge across the enemies' pad lets them hunt every
// runner down; a bridge without the erase that cuts the gate's enemy off leaves game
// time standing still until the bot gives up.
TEST_F(GateSections, AWrongSolutionLoses) {
    {
        SCOPED_TRACE("straight through the enemies");
        const AutoplayResult* r = Play("sections/enemies_avoid.json", [](SectionSolution& s) {
            s.strokes.resize(1);
            s.strokes[0].points = {{-3.5f, -4}, {-2, -38}};
        });
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->won) << r->Describe();
        EXPECT_EQ(r->reason, "game over");
        EXPECT_EQ(Core().GameStateMachine.CurrentState(), &Core().GS_GAME_OVER);
    }
    {
        SCOPED_TRACE("the enemy is never cut off");
        double frozenSince = -1;
        bool thawed = false;
        const AutoplayResult* r = Play(
            "sections/enemy_gate.json",
            [](SectionSolution& s) {
                s.strokes.resize(1);  // the bridge alone
                s.timeLimit = 4;
            },
            [&] {
                const engine::Time& time = GetEngine().Time();
                if (time.timeScale == 0 && frozenSince < 0) frozenSince = time.time;
                thawed = thawed || (frozenSince >= 0 && time.timeScale != 0);
            });
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->won) << r->Describe();
        EXPECT_EQ(r->reason, "time limit");
        ASSERT_GE(frozenSince, 0);
        EXPECT_FALSE(thawed);
        EXPECT_EQ(GetEngine().Time().time, frozenSince);
        EXPECT_TRUE(InSection<TriggerStopForEnemyIsolated>()->isStopped);
    }
}

}  // namespace
