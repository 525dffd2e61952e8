// The UI that stands over the world, seen in the shipped game while the bot plays the
// followers-gate section in a level of its own (opening section, gate, closing section):
// the gate's gauge over the gate fills as the awaited runners join and hides once the
// gate has opened; the island and enemy gates say what they wait for while they hold; the goal marker stands
// over the goal of each section in turn, below the top bar. Both are where the drawn frame's camera shows
// their world points, while the camera moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/level/Section.h"
#include "game/screens/UIFollowersGateGauge.h"
#include "game/screens/UIGateHint.h"
#include "game/screens/UIIslandLabel.h"
#include "game/screens/UISectionGoal.h"
#include "game/support/HudScene.h"
#include "toolkit/services/LocalizationManager.h"
#include "toolkit/services/LocalizationUtils.h"
#include "toolkit/ui/UIAlignToWorldPosition.h"
#include "toolkit/ui/UIIncrementableGauge.h"

namespace {

using screens_testing::HudSceneTest;

constexpr const char* kGateSection = "sections/followers_gate.json";
constexpr long kMaxFrames = 20000;

class WorldAlignedUI : public HudSceneTest {
protected:
    // The bot plays the gate section's level; `beforeFrame` and `afterFrame` run around
    // every frame until it has finished.
    void Play(const std::function<void()>& beforeFrame, const std::function<void()>& afterFrame,
              const char* sectionPath = kGateSection) {
        AutoplayBot* bot = nullptr;
        StartScene([&] {
            GetEngine().Get<engine::Screen>().SetSize(1080, 1920);
            Section* gateSection = GetEngine().GetAssets().LoadTemplate<Section>(sectionPath);
            ASSERT_NE(gateSection, nullptr);
            Core().debugForcedLevel = {gateSection};
            bot = GameScene::AddAutoplayBot(GetEngine(), *app, 1);
        });
        ASSERT_NE(bot, nullptr);
        for (long i = 0; i < kMaxFrames && !bot->Finished(); ++i) {
            if (beforeFrame) beforeFrame();
            GetEngine().Tick();
            afterFrame();
        }
        ASSERT_TRUE(bot->Finished());
        ASSERT_EQ(bot->results.size(), 1u);
        EXPECT_TRUE(bot->results[0].AsPlanned()) << bot->results[0].Describe();
    }

    bool InGateSection(const char* name = "FollowersGate") {
        Section* s = Core().CurrentSection();
        return s && s->gameObject()->name == name;
    }
    // Where a world point is on screen now (z: depth in front of the camera).
    glm::vec3 OnScreen(glm::vec3 world) {
        return engine::Camera::MainOf(GetEngine())->WorldToScreenPoint(world);
    }
    UISectionGoal* Marker() { return Find("UI/CoreGame/Goal")->GetComponent<UISectionGoal>(); }
    static glm::vec2 PivotOnScreen(const engine::RectTransform& r) {
        return r.canvas()->CanvasToScreen(r.PivotPosition());
    }
};

TEST_F(WorldAlignedUI, TheGateGaugeFillsAsTheAwaitedRunnersJoinStaysOverTheGateAndHidesOnceOpen) {
    std::vector<std::string> counts;
    std::vector<float> values;
    std::string title;
    float worstOffset = 0;
    int alignedFrames = 0, heldFrames = 0;
    bool opened = false, hiddenAfterOpening = false;
    int framesBeforeShown = 0;
    UIFollowersGateGauge* gauge = nullptr;
    auto find = [&] {
        if (!InGateSection()) return gauge = nullptr;
        if (!gauge)
            gauge = Core().CurrentSection()->gameObject()->GetComponentInChildren<UIFollowersGateGauge>();
        return gauge;
    };
    Play({}, [&] {
        if (!find()) return;
        engine::GameObject* panel = gauge->panel.Get();
        ASSERT_NE(panel, nullptr);
        if (!gauge->gate->enabled()) opened = true;
        // Clear in the frame the section is built (nothing has placed it yet), then shown
        // until the open gate's bar is full.
        if (!panel->activeInHierarchy() || gauge->group->alpha == 0) {
            if (values.empty()) ++framesBeforeShown;
            hiddenAfterOpening |= !values.empty();
            EXPECT_TRUE(values.empty() || opened) << "hidden before the gate opened";
            return;
        }
        EXPECT_FALSE(hiddenAfterOpening) << "shown again after it hid";
        heldFrames += gauge->gate->isStopped;
        auto* bar = gauge->gauge.Get();
        values.push_back(bar->CurrentValue());
        // The fill shows the gauge's value.
        EXPECT_FLOAT_EQ(
            panel->transform()->Find("Bar/Fill")->gameObject()->GetComponent<engine::UIImage>()->fillAmount(),
            bar->CurrentValue());
        const std::string count =
            panel->transform()->Find("Bar/Count")->gameObject()->GetComponent<engine::Label>()->text();
        if (counts.empty() || counts.back() != count) counts.push_back(count);
        title = panel->transform()->Find("Title")->gameObject()->GetComponent<engine::Label>()->text();
        // Where the drawn frame shows the point above the gate.
        if (const glm::vec3 expected = OnScreen(gauge->transform()->position()); expected.z > 0) {
            const glm::vec2 at = PivotOnScreen(*panel->GetComponent<engine::RectTransform>());
            worstOffset = std::max(worstOffset, glm::length(at - glm::vec2(expected)));
            ++alignedFrames;
        }
    });
    // The title is the shipped text of its key in the current language.
    ASSERT_FALSE(title.empty());
    EXPECT_EQ(title, Tessel::Localization::LocalizationManager::LocalizeInCurrent("GATE_GATHER"));
    EXPECT_NE(title.front(), '#');

    // The two awaited runners join one after the other or together; the count never goes back.
    ASSERT_GE(counts.size(), 2u);
    EXPECT_EQ(counts.front(), "0/2");
    EXPECT_EQ(counts.back(), "2/2");
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    // The bar rises from empty to full at its speed, never falling back.
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front(), 0.0f);
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_GT(std::count_if(values.begin(), values.end(), [](float v) { return v > 0 && v < 1; }), 3);
    EXPECT_TRUE(hiddenAfterOpening);
    EXPECT_EQ(framesBeforeShown, 1);
    // Over the gate, frame after frame, while the camera follows the runners.
    EXPECT_GT(alignedFrames, 100);
    EXPECT_LT(worstOffset, 0.5f);
    EXPECT_GT(heldFrames, 0);
}

// Where the goal projects under the top bar (the level, score, pause button and sections
// row), the marker stays below the bar, still over the goal from side to side.
TEST_F(WorldAlignedUI, TheGoalMarkerStandsOverEachSectionsGoalWhileTheCameraMovesAndKeepsClearOfTheTopBar) {
    std::set<std::string> sectionsMarked;
    float worstOffset = 0, worstSideways = 0, travelled = 0;
    int clearFrames = 0, heldDownFrames = 0, overlaps = 0;
    glm::vec2 first{-1};
    engine::GameObject* pin = nullptr;
    Section* section = nullptr;
    auto goalPoint = [&] { return section->Goal()->position() + glm::vec3(0, Marker()->height, 0); };
    // The lowest edge of the top bar, on screen.
    auto topBarBottom = [&] {
        float bottom = 1e9f;
        for (const char* name : {"Level", "Score", "PauseButton", "PauseLabel", "Progression"})
            bottom = std::min(bottom, Find(std::string("UI/CoreGame/") + name)
                                          ->GetComponent<engine::RectTransform>()
                                          ->ScreenRect()
                                          .min.y);
        return bottom;
    };
    Play(
        [&] {
            section = Core().CurrentSection();
            pin = Find("UI/CoreGame/Goal/Pin");
        },
        [&] {
            // Frames that begin and end on the same section, with the marker shown, where the
            // drawn frame shows the goal.
            if (!Marker()->Shown() || !section || Core().CurrentSection() != section) return;
            const glm::vec3 expected = OnScreen(goalPoint());
            if (expected.z <= 0) return;
            const auto* rect = pin->GetComponent<engine::RectTransform>();
            const glm::vec2 at = PivotOnScreen(*rect);
            const float height = rect->ScreenRect().size().y;
            const float bar = topBarBottom();
            overlaps += rect->ScreenRect().max.y > bar;
            worstSideways = std::max(worstSideways, std::abs(at.x - expected.x));
            // The marker may keep a small gap below the bar.
            if (expected.y + height <= bar - 20) {
                worstOffset = std::max(worstOffset, glm::length(at - glm::vec2(expected)));
                ++clearFrames;
            } else if (expected.y + height > bar) {
                // Held down just below the bar.
                EXPECT_GT(rect->ScreenRect().max.y, bar - 30) << "dropped further than the bar's edge";
                ++heldDownFrames;
            }
            if (first.x < 0) first = at;
            travelled = std::max(travelled, glm::length(at - first));
            sectionsMarked.insert(section->gameObject()->name);
            EXPECT_EQ(pin->GetComponent<Tessel::UIAlignToWorldPosition>()->targetPosition, goalPoint());
        });
    EXPECT_EQ(sectionsMarked, (std::set<std::string>{"StraightCrossing", "FollowersGate", "HomeStretch"}));
    EXPECT_LT(worstOffset, 0.5f);
    EXPECT_LT(worstSideways, 0.5f);
    EXPECT_EQ(overlaps, 0) << "the marker rose under the top bar";
    // Both happen in this level: the goal far ahead projects under the bar at a section's start.
    EXPECT_GT(clearFrames, 100);
    EXPECT_GT(heldDownFrames, 0);
    // The camera moved under it: the marker went a long way across the screen.
    EXPECT_GT(travelled, 200.0f);
    const std::string label = Find("UI/CoreGame/Goal/Pin/Label")->GetComponent<engine::Label>()->text();
    EXPECT_EQ(label, Tessel::Localization::LocalizationManager::LocalizeInCurrent("GOAL"));
}

// The island and enemy-isolated gates say over themselves what they wait for, exactly
// while they hold the leader (the enemy gate with game time frozen).
TEST_F(WorldAlignedUI, TheIslandAndEnemyGatesSayWhatTheyWaitForWhileTheyHold) {
    struct Case {
        const char* path;
        const char* name;
        const char* key;
    };
    for (const Case& c : {Case{"sections/island_gate.json", "IslandGate", "GATE_ISLAND"},
                          Case{"sections/enemy_gate.json", "EnemyGate", "GATE_ENEMIES"}}) {
        SCOPED_TRACE(c.name);
        UIGateHint* hint = nullptr;
        int shownFrames = 0, mismatched = 0;
        float worstOffset = 0;
        std::string text;
        Play(
            {},
            [&] {
                if (!InGateSection(c.name)) return void(hint = nullptr);
                if (!hint) {
                    hint = Core().CurrentSection()->gameObject()->GetComponentInChildren<UIGateHint>();
                    return;  // built in this frame: judged from the next one on
                }
                const bool shown = hint->group->alpha == 1;
                mismatched += shown != hint->Holds();
                if (!shown) return;
                ++shownFrames;
                engine::GameObject* panel = hint->transform()->Find("Panel")->gameObject();
                text = panel->GetComponentInChildren<engine::Label>()->text();
                const glm::vec3 expected = OnScreen(hint->transform()->position());
                if (expected.z > 0)
                    worstOffset =
                        std::max(worstOffset,
                                 glm::length(PivotOnScreen(*panel->GetComponent<engine::RectTransform>()) -
                                             glm::vec2(expected)));
            },
            c.path);
        EXPECT_GT(shownFrames, 0);
        EXPECT_EQ(mismatched, 0);
        EXPECT_LT(worstOffset, 0.5f);
        EXPECT_EQ(text, Tessel::Localization::LocalizationManager::LocalizeInCurrent(c.key));
    }
}

// The island says over the water where it waits how many runners it holds ("+2"), from
// the first frame of its section until its runners appear, and no longer.
TEST_F(WorldAlignedUI, TheIslandShowsItsRunnersOverItselfUntilTheyAppear) {
    UIIslandLabel* label = nullptr;
    int shownFrames = 0, mismatched = 0, framesBeforeShown = 0;
    bool spawned = false;
    float worstOffset = 0;
    std::string text, stored;
    size_t runners = 0;
    Play(
        {},
        [&] {
            if (!InGateSection("IslandGate")) return void(label = nullptr);
            if (!label) {
                label = Core().CurrentSection()->gameObject()->GetComponentInChildren<UIIslandLabel>();
                ASSERT_NE(label, nullptr);
            }
            const IslandSpawn* island = label->island.Get();
            ASSERT_NE(island, nullptr);
            spawned |= island->hasSpawned;
            if (!label->Shown()) {
                if (shownFrames == 0 && !spawned) ++framesBeforeShown;
                mismatched += !island->hasSpawned && shownFrames > 0;
                return;
            }
            ++shownFrames;
            mismatched += island->hasSpawned;
            engine::GameObject* panel = label->transform()->Find("Panel")->gameObject();
            text = panel->GetComponentInChildren<engine::Label>()->text();
            stored = island->allyCount->text;
            runners = island->spawns.size();
            const glm::vec3 expected = OnScreen(label->transform()->position());
            if (expected.z > 0)
                worstOffset = std::max(
                    worstOffset, glm::length(PivotOnScreen(*panel->GetComponent<engine::RectTransform>()) -
                                             glm::vec2(expected)));
        },
        "sections/island_gate.json");
    EXPECT_TRUE(spawned) << "the bot never drew the island";
    EXPECT_EQ(framesBeforeShown, 1) << "not shown from the section's first frame of play";
    EXPECT_GT(shownFrames, 100);
    EXPECT_EQ(mismatched, 0) << "shown after the runners appeared, or hidden before";
    EXPECT_LT(worstOffset, 0.5f);
    ASSERT_GT(runners, 0u);
    const std::string args[] = {std::to_string(runners)};
    EXPECT_EQ(text,
              Tessel::Localization::LocalizationUtils::Format(
                  Tessel::Localization::LocalizationManager::LocalizeInCurrent("ISLAND_RUNNERS"), args));
    EXPECT_EQ(text, stored) << "not the island's own label";
}

}  // namespace
