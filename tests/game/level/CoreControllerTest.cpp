/*
 * Builds the core game in code and checks level generation, seeds, game states, input routing and
 * the change of sections. The main fixture creates its objects under an inactive root, connects
 * them and then activates it. Tests call Warmup, then Go, and raise the win and loss events of the
 * section's runner logic, reading back the state and the recorded event names. Warmup must come
 * first, since it creates the section and the player. A second fixture uses a complete section to
 * check which parts are handed to the player, the bodies and the camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"
#include "game/core/IInputsListener.h"
#include "game/formations/PositionsRandomCircle.h"
#include "game/input/CamController.h"
#include "game/input/ImmobileWhenEditing.h"
#include "game/input/Player.h"
#include "game/level/CoreController.h"
#include "game/level/SectionWorld.h"
#include "game/level/WinZone.h"
#include "toolkit/feedback/VibrationManager.h"

namespace {

using Tessel::Vibration::VibrationManager;

// A player whose handlers do nothing. Tests of input routing only compare its address with the
// listener that the core game returns.
class ListeningPlayer final : public engine::Component, public IInputsListener {
public:
    void InputDown(glm::vec3) override {}
    void InputMove(glm::vec3) override {}
    void InputUp() override {}
    void InputCancel() override {}
};

// The core game built in code over the shipped section templates, with tuning owned by
// the test so that each case can set the progression's flags.
class CoreControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The vibration state is static and would otherwise carry over from an earlier test,
        // including the last type played.
        VibrationManager::ResetToDefaults();
        def.progression = &progression;
        // Tests pick sections by position in this list: index 4 is hard_a, the one used as a
        // forced level.
        for (const char* name : {"easy_a", "easy_b", "medium_a", "medium_b", "hard_a"}) {
            Section* s =
                engine.GetAssets().LoadTemplate<Section>(std::string("testdata/sections/") + name + ".json");
            ASSERT_NE(s, nullptr) << name;
            progression.sections.push_back(s);
        }
        // Two levels of two sections each, the first of difficulty 0 and the second of difficulty
        // 1.
        progression.levels = {Level(1, 2, 0), Level(1, 2, 1)};
        // The template stays under the prototype root, apart from the Game tree. What the tests
        // see as the current player is an instance of it under Dynamic.
        playerTemplate = engine.CreateGameObject("Player", engine.PrototypeRoot());
        playerTemplate->AddComponent<ListeningPlayer>();
        def.player.prefab = playerTemplate;
        def.winZonePrefab = engine.GetAssets().LoadTemplate("templates/win_zone.json")->transform();

        game = engine.CreateGameObject("Game");
        // The root stays inactive until all fields are set, so that activating it finds the def,
        // container, camera and score controller in place.
        game->SetActive(false);
        dynamic = engine.CreateGameObject("Dynamic", game->transform())->transform();
        camera = engine.CreateGameObject("Camera", game->transform())->AddComponent<CamController>();
        game->AddComponent<CoreDefProvider>()->coreDef = &def;
        score = game->AddComponent<ScoreController>();
        core = game->AddComponent<CoreController>();
        core->def = &def;
        core->dynamicCont = dynamic;
        core->cam = camera;
        core->scoreController = score;
        game->SetActive(true);
        for (auto [event, name] : {std::pair{&core->onWarmup, "warmup"},
                                   {&core->onGameStarted, "started"},
                                   {&core->onGameWon, "won"},
                                   {&core->onGameOver, "over"},
                                   {&core->onSectionChanged, "section changed"}}) {
            // A lambda cannot capture a structured binding before C++20. The copy also gives each
            // handler a name of its own that outlasts the loop.
            std::string n = name;
            event->Add([this, n] { events.push_back(n); });
        }
    }
    static LevelDef Level(int levelCount, int sectionCount, int difficulty) {
        LevelDef level;
        level.levelCount = levelCount;
        level.sectionCount = sectionCount;
        // With a single entry in the pool the difficulty is fixed; only the choice and order of
        // the sections depend on the seed.
        level.randomDiffPool = {{difficulty, 1}};
        return level;
    }
    GameStateType* State() const { return core->GameStateMachine.CurrentState(); }
    // Needs a current section, so call it only after a warm-up that built one.
    RunnersAllyLogic* Logic() const { return core->CurrentSection()->runnersAllyLogic.Get(); }
    // Pins the generator so that cases that compare levels do not depend on the clock.
    void Seed(int seed) {
        // Both must be set together. The first warm-up builds from the generator, while a replay
        // starts over from currentSeed; two different values would make the replay another level.
        core->random = Tessel::Random(seed);
        core->currentSeed = seed;
    }

    engine::Engine engine;
    CoreDef def;
    ProgressionDef progression;
    engine::GameObject* playerTemplate = nullptr;
    engine::GameObject* game = nullptr;
    engine::Transform* dynamic = nullptr;
    CamController* camera = nullptr;
    ScoreController* score = nullptr;
    CoreController* core = nullptr;
    std::vector<std::string> events;
};

TEST_F(CoreControllerTest, ReplayingALevelReusesItsSeedAndTheNextLevelsSeedComesFromItsGenerator) {
    // The seed is already chosen when the core game is created, and the first warm-up uses it
    // without drawing another.
    const int32_t creationSeed = core->currentSeed;
    core->Warmup(0);
    EXPECT_EQ(core->currentSeed, creationSeed);
    const SectionList first = core->CurrentLevelPrefabs();
    ASSERT_EQ(first.size(), 2u);
    core->Warmup(0);
    EXPECT_EQ(core->CurrentLevelPrefabs(), first);
    EXPECT_EQ(core->currentSeed, creationSeed);

    // Repeats the game's own draws: a generator with the same seed builds level 0, and its next
    // value must then be the seed of level 1. Any extra draw in the game, or one left out, would
    // break the match.
    Tessel::Random served(creationSeed);
    LevelGenerator::GenerateLevel(&def, 0, served, nullptr, nullptr);
    core->Warmup(1);
    EXPECT_EQ(core->currentSeed, served.Next());
    EXPECT_EQ(core->CurrentLevelIdx(), 1);
}

TEST_F(CoreControllerTest, ASeedReplaysTheRandomCircleAndItsDrawsLeaveTheNextSeedAlone) {
    Seed(77);
    auto* circle =
        engine.CreateGameObject("Release", game->transform())->AddComponent<PositionsRandomCircle>();
    circle->minMaxDistance = {2, 3};
    // Asks the circle for four positions. Equal lists after two warm-ups mean that its random
    // source is seeded again with the level.
    auto draw = [&] {
        std::vector<glm::vec3> positions;
        for (int i = 0; i < 4; ++i) positions.push_back(circle->GetLocalPositionIndex(i));
        return positions;
    };
    core->Warmup(0);
    const std::vector<glm::vec3> first = draw();
    core->Warmup(0);  // the same level again, from the same seed
    EXPECT_EQ(draw(), first);

    // This generator knows nothing of the eight positions drawn above. The seeds still agree, so
    // the circle's draws come from another source than the level generator.
    Tessel::Random served(77);
    LevelGenerator::GenerateLevel(&def, 0, served, nullptr, nullptr);
    core->Warmup(1);
    EXPECT_EQ(core->currentSeed, served.Next());
    EXPECT_NE(draw(), first);  // another seed, other angles
}

TEST_F(CoreControllerTest, WithoutReplayTheSameLevelDrawsANewSeedEachTime) {
    progression.replaySameLevelsAfterGameOver = false;
    Seed(31);
    std::vector<int32_t> seeds;
    std::vector<SectionList> levels;
    // Each round warms up the same index. Without replay that counts as a new game, with a new
    // seed every time.
    for (int i = 0; i < 8; ++i) {
        core->Warmup(0);
        seeds.push_back(core->currentSeed);
        levels.push_back(core->CurrentLevelPrefabs());
    }
    for (size_t i = 1; i < seeds.size(); ++i) EXPECT_NE(seeds[i], seeds[i - 1]);
    // The count includes the first level itself, so it equals the size only if all eight are the
    // same. One different level is enough, since two seeds may well give the same sections.
    EXPECT_NE(std::count(levels.begin(), levels.end(), levels[0]), static_cast<long>(levels.size()))
        << "new seeds give other section orders";
}

TEST_F(CoreControllerTest, AnotherLevelAvoidsThePreviousTemplatesOnlyWhenTheProgressionAsks) {
    for (bool remove : {true, false}) {
        progression.removePreviousSectionsForNextGame = remove;
        core->Warmup(0);
        const SectionList level0 = core->CurrentLevelPrefabs();
        // The repeat must not replace the remembered level, or the comparison after the move to
        // level 1 would lose its meaning.
        core->Warmup(0);  // the same level changes nothing
        core->Warmup(1);
        if (remove) {
            ASSERT_TRUE(core->previousSectionsToRemove.has_value());
            EXPECT_EQ(*core->previousSectionsToRemove, level0);
        } else {
            EXPECT_FALSE(core->previousSectionsToRemove.has_value());
        }
        // Going back to level 0 lets the next pass open with a repeated level, so its step to
        // level 1 is the only change made under the new flag.
        core->Warmup(0);
    }
}

TEST_F(CoreControllerTest, ADebugForcedLevelIsUsedByOneGenerationOnly) {
    // Level 0 allows difficulty 0 only and asks for two sections. A single hard section can
    // therefore come from the forced list alone.
    Section* hard = progression.sections[4].Get();
    core->debugForcedLevel = {hard};
    core->Warmup(0);
    EXPECT_EQ(core->CurrentLevelPrefabs(), SectionList{hard});
    EXPECT_TRUE(core->debugForcedLevel.empty());
    core->Warmup(0);
    // With the forced list used up, the level's own rules are back: two sections, both of
    // difficulty 0.
    ASSERT_EQ(core->CurrentLevelPrefabs().size(), 2u);
    for (const auto& s : core->CurrentLevelPrefabs()) EXPECT_EQ(s->difficulty, 0);
}

TEST_F(CoreControllerTest, WarmupBuildsTheFirstSectionAndThePlayerAndPlacesTheCamera) {
    // Leaves a score, coins and the multiplier behind before the warm-up, so that the cleared
    // values below show a real reset.
    score->IncScore(7, nullptr, ScoreType::DEFAULT_SCORE);
    core->currenciesController.WinCurrency(4, nullptr);
    core->currenciesController.SetCurrenciesMultiplied(true);
    core->Warmup(0);

    EXPECT_EQ(State(), &core->GS_WARMUP);
    EXPECT_EQ(events, (std::vector<std::string>{"warmup"}));
    EXPECT_EQ(score->Score(), 0);
    EXPECT_EQ(core->currenciesController.CurrenciesWon(), 0);
    EXPECT_FALSE(core->currenciesController.CurrenciesMultiplied());

    Section* section = core->CurrentSection();
    ASSERT_NE(section, nullptr);
    EXPECT_NE(section, core->CurrentLevelPrefabs()[0].Get()) << "an instance, not the template";
    EXPECT_EQ(section->gameObject()->name, core->CurrentLevelPrefabs()[0]->gameObject()->name);
    EXPECT_EQ(section->transform()->parent(), dynamic);
    EXPECT_EQ(section->transform()->position(), glm::vec3(0));
    engine::Transform* goal = section->Goal();
    ASSERT_NE(goal, nullptr);
    // The win zone is not part of the check on the template: it has to be found under the goal of
    // the section that was built.
    EXPECT_NE(goal->gameObject()->GetComponentInChildren<WinZone>(), nullptr);
    EXPECT_FLOAT_EQ(section->offsetX, goal->position().x);
    EXPECT_EQ(camera->transform()->position(), section->start->position());
    ASSERT_NE(core->CurrentPlayer(), nullptr);
    EXPECT_EQ(core->CurrentPlayer()->transform()->parent(), dynamic);

    // A Ref reads as false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<Section> oldSection = section;
    engine::Ref<engine::GameObject> oldPlayer = core->CurrentPlayer();
    core->Warmup(0);
    // The old objects are checked after a tick, so that their release has taken effect.
    engine.Tick();
    EXPECT_FALSE(oldSection) << "the previous level is released at the next warm-up";
    EXPECT_FALSE(oldPlayer);
    // One section and one player; anything left from the previous level would raise the count.
    EXPECT_EQ(dynamic->childCount(), 2);
}

TEST_F(CoreControllerTest, GoStartsPlayAndAWinEndsItOnceSoALaterLossIsIgnored) {
    progression.levels = {Level(1, 1, 0)};  // the win of the only section wins the level
    core->Warmup(0);
    GameStateType* stateSeenByListeners = nullptr;
    // Reads the state while the event is being raised. Listeners of onGameStarted still see the
    // warm-up state, because the switch to GS_STARTED comes after them.
    core->onGameStarted.Add([&] { stateSeenByListeners = State(); });
    engine::LogCapture log;
    core->Go();
    EXPECT_EQ(stateSeenByListeners, &core->GS_WARMUP);
    EXPECT_EQ(State(), &core->GS_STARTED);
    engine.RunFrames(3);

    // The events are raised by hand on the section's logic. The first win leaves the playing
    // state, so the loss and the second win find nothing to end.
    Logic()->DidWinEvent.Invoke();
    Logic()->DidLoseEvent.Invoke();
    Logic()->DidWinEvent.Invoke();
    EXPECT_EQ(State(), &core->GS_WON);
    EXPECT_EQ(events, (std::vector<std::string>{"warmup", "started", "won"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Enter Game"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "VICTORY"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "GAME OVER"), 0);
    EXPECT_EQ(VibrationManager::lastVibrationType, VibrationManager::VibrationType::BIG);
}

TEST_F(CoreControllerTest, ALossEndsPlayOnceSoALaterWinIsIgnored) {
    core->Warmup(0);
    Logic()->DidWinEvent.Invoke();  // before Go: ignored
    EXPECT_EQ(State(), &core->GS_WARMUP);
    core->Go();
    engine::LogCapture log;
    // This level has two sections, and a loss in the first ends the whole game at once.
    Logic()->DidLoseEvent.Invoke();
    Logic()->DidWinEvent.Invoke();
    EXPECT_EQ(State(), &core->GS_GAME_OVER);
    EXPECT_EQ(events, (std::vector<std::string>{"warmup", "started", "over"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "GAME OVER"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "VICTORY"), 0);
}

TEST_F(CoreControllerTest, OnlyThePlayingStateRoutesInputToThePlayer) {
    progression.levels = {Level(1, 1, 0)};
    EXPECT_EQ(core->GetCurrentInputsListener(), nullptr) << "no state yet";
    core->Warmup(0);
    EXPECT_EQ(core->GetCurrentInputsListener(), nullptr);
    core->Go();
    // Held as the interface pointer, the type that GetCurrentInputsListener returns, so that the
    // comparison is between like pointers.
    IInputsListener* player = core->CurrentPlayer()->GetComponent<ListeningPlayer>();
    EXPECT_EQ(core->GetCurrentInputsListener(), player);
    Logic()->DidWinEvent.Invoke();
    EXPECT_EQ(core->GetCurrentInputsListener(), nullptr);
    // A null state is refused and the current one stays. The next line shows this with GS_WON
    // still in place.
    core->GameStateMachine.SetState(nullptr);
    EXPECT_EQ(State(), &core->GS_WON);
    core->Go();  // not guarded: a result screen's restart plays again
    EXPECT_EQ(core->GetCurrentInputsListener(), player);
}

TEST_F(CoreControllerTest, TheSectionStatesMoveToTheNextSectionAfterTheirDurations) {
    core->Warmup(0);
    core->Go();
    engine::Ref<Section> first = core->CurrentSection();
    // Enters the ending state directly, so the test covers the timed chain from there on and not
    // what leads to it.
    core->GameStateMachine.SetState(&core->GS_SECTION_ENDING);
    // Stops 0.05 short of the duration, and the next run of 0.1 ends 0.05 past it. This brackets
    // the moment of change without depending on the exact frame.
    engine.RunFor(def.sectionEndingDuration - 0.05);
    EXPECT_EQ(State(), &core->GS_SECTION_ENDING);
    engine.RunFor(0.1);
    EXPECT_EQ(State(), &core->GS_SECTION_TRANSTION);
    EXPECT_EQ(core->CurrentSectionIndex(), 1);
    EXPECT_EQ(events.back(), "section changed");
    // The old section is gone as soon as the transition begins, so nothing may keep using it
    // through the transition.
    EXPECT_FALSE(first) << "the finished section is destroyed";
    ASSERT_NE(core->CurrentSection(), nullptr);
    EXPECT_EQ(core->CurrentSection()->gameObject()->name, core->CurrentLevelPrefabs()[1]->gameObject()->name);
    engine.RunFor(def.sectionTransitionDuration + 0.05);
    EXPECT_EQ(State(), &core->GS_STARTED);
}

TEST_F(CoreControllerTest, ALevelWithoutSectionsIsReportedAndStillWarmsUp) {
    // Clearing the pool leaves the generator nothing to choose from, so the level comes out empty.
    progression.sections.clear();
    engine::LogCapture log;
    core->Warmup(0);
    EXPECT_EQ(core->CurrentSection(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "has no section at index 0"), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"warmup"}));
    // Play can start without a section too, so code running in this state has to accept a null
    // current section.
    core->Go();
    EXPECT_EQ(State(), &core->GS_STARTED);
}

// Warm-up over a section with every part, the shipped player and a camera rig: the
// player, the immobile bodies and the camera are set up with that section's parts.
struct WarmupWiring : ::testing::Test, game_test::SectionWorld {
    // A member and not a local of SetUp, because the core game goes on using these definitions
    // during the test.
    ProgressionDef levels;
    CoreController* core = nullptr;
    CamController* rig = nullptr;

    void SetUp() override {
        // On failure the message shows the first loading error, if there is one.
        ASSERT_NE(prototype, nullptr) << (errors.empty() ? "" : errors.front());
        levels.sections = {prototype};
        LevelDef level;
        level.levelCount = 1;
        level.sectionCount = 1;
        // Difficulty 0 is the only one in the pool, and the prototype the only section, so each
        // warm-up builds that section.
        level.randomDiffPool = {{0, 1}};
        levels.levels = {level};
        core = AddCoreGame(levels);
        rig = core->cam.Get();
    }
};

TEST_F(WarmupWiring, ThePlayerTheImmobileBodiesAndTheCameraWorkOnTheNewSection) {
    engine::LogCapture log;
    rig->posVelocity = {5, 0, -5};  // left over from easing in a previous level
    core->Warmup(0);
    Section* section = core->CurrentSection();
    ASSERT_NE(section, nullptr);
    ASSERT_NE(core->CurrentPlayer(), nullptr);
    Player* player = core->CurrentPlayer()->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    // These compare with parts of the built instance. A player still holding the template's parts
    // would paint and navigate on a section that is not in play.
    EXPECT_EQ(player->section.Get(), section);
    EXPECT_EQ(player->paintable.Get(), section->paintable.Get());
    EXPECT_EQ(player->positionFromScreenPos.Get(), section->positionFromScreenPos.Get());
    EXPECT_EQ(player->dynamicNavMesh.Get(), section->dynamicNavMesh.Get());

    ImmobileWhenEditing* crate = section->gameObject()->GetComponentInChildren<ImmobileWhenEditing>();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->player.Get(), player);

    EXPECT_EQ(rig->transform()->position(), section->start->position());
    EXPECT_EQ(rig->cameraLogic.Get(), section->cameraLogic.Get());
    EXPECT_EQ(rig->player.Get(), player);
    // The camera was placed directly on the start point; a speed kept from before would make it
    // drift away from there.
    EXPECT_EQ(rig->posVelocity, glm::vec3(0));

    // The runners' logic ends the level: its main runner dies with nobody to follow.
    core->Go();
    // Fatal, because the next line calls Die through this pointer.
    ASSERT_NE(section->runnersAllyLogic->mainRunner.Get(), nullptr);
    // Here the loss takes the real path, from the runner's death through the section's logic to
    // the core game, instead of an event raised by the test.
    section->runnersAllyLogic->mainRunner->Die();
    EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_GAME_OVER);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
