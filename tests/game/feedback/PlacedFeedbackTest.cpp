// The feedback pieces placed in the shipped templates, seen acting in play: the painting
// trail under the bot's strokes, a focus loss pausing the game (and saving the record), a
// drowned lead ending the level, each death felt, the level's one-shot sounds on the
// scene's voices.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/feedback/GameFeedback.h"
#include "game/feedback/GamePause.h"
#include "game/feedback/StrokeFeedback.h"
#include "game/gates/IslandSpawn.h"
#include "game/ground/PaintOnMove.h"
#include "game/input/Player.h"
#include "game/level/Section.h"
#include "game/screens/UICoins.h"
#include "game/support/ShellScene.h"
#include "toolkit/feedback/FX.h"
#include "toolkit/feedback/SFXVoices.h"
#include "toolkit/foundation/PauseController.h"

namespace {

using shell_testing::ShellTest;

constexpr long kMaxFrames = 20000;

// Sets game time going again from within a frame, as a finger lifted in play does.
struct LiftFinger final : engine::Component {
    bool pending = false;
    void Update() override {
        if (pending) GetEngine().SetTimeScale(1);
        pending = false;
    }
    template <class R>
    static void Reflect(R&) {}
};

class PlacedFeedback : public ShellTest {
protected:
    // The active effects whose names begin with `name` (pooled copies are numbered; those
    // parked inactive do not count).
    int ActiveEffects(const std::string& name) {
        int n = 0;
        for (Tessel::FX* fx : Core().gameObject()->GetComponentsInChildren<Tessel::FX>(false))
            n += fx->gameObject()->name.rfind(name, 0) == 0;
        return n;
    }
    Player* CurrentPlayer() {
        return Core().CurrentPlayer() ? Core().CurrentPlayer()->GetComponent<Player>() : nullptr;
    }
};

TEST_F(PlacedFeedback, TheTrailFollowsEachStrokeOfThePlayedLevelAndEndsWithIt) {
    AutoplayBot* bot = nullptr;
    StartScene([&] { bot = GameScene::AddAutoplayBot(GetEngine(), *app, 1); });
    int strokeFrames = 0, framesWithTrail = 0, framesAfterStroke = 0, trailLongAfterStroke = 0;
    float farthestFromBrush = 0;
    for (long i = 0; i < kMaxFrames && !bot->Finished(); ++i) {
        GetEngine().Tick();
        Player* player = CurrentPlayer();
        ASSERT_NE(player, nullptr);
        auto* brush = player->gameObject()->GetComponentInChildren<PaintOnMove>();
        ASSERT_NE(brush, nullptr);
        const int trail = ActiveEffects("PaintTrail") + ActiveEffects("EraseTrail");
        if (player->currentInput() != Player::CurrentInput::None) {
            ++strokeFrames;
            framesWithTrail += trail > 0;
            framesAfterStroke = 0;
            EXPECT_NE(brush->mode, PaintOnMove::Mode::DoNothing);
            farthestFromBrush = std::max(farthestFromBrush, glm::distance(brush->transform()->position(),
                                                                          player->lastpaintColorPosition));
        } else {
            EXPECT_EQ(brush->mode, PaintOnMove::Mode::DoNothing);
            // The last effects live out their lifetime (0.6 s of game time), then go back.
            if (++framesAfterStroke > 90) trailLongAfterStroke += trail;
        }
    }
    ASSERT_TRUE(bot->Finished());
    EXPECT_TRUE(bot->results[0].won) << bot->results[0].Describe();
    ASSERT_GT(strokeFrames, 30);
    EXPECT_GT(framesWithTrail, strokeFrames * 9 / 10);  // from the first frames of a stroke on
    EXPECT_EQ(trailLongAfterStroke, 0);
    EXPECT_LT(farthestFromBrush, 1e-3f);  // the brush sits on the point being painted
}

TEST_F(PlacedFeedback, LosingFocusPausesPlayAndSavesAndRegainingItResumes) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    app->Go();
    GetEngine().RunFrames(10);
    auto* pause = app->transform()->parent()->gameObject()->GetComponentInChildren<GamePause>();
    ASSERT_NE(pause, nullptr);
    std::filesystem::remove(folder.path() / shell_testing::kSaveFile);

    GetEngine().SendApplicationFocus(false);
    const double pausedAt = GetEngine().Time().time;
    GetEngine().RunFrames(30);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_EQ(GetEngine().Time().time, pausedAt);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / shell_testing::kSaveFile));
    // A finger lifted while away does not start time again.
    auto* finger = GetEngine().CreateGameObject("Finger")->AddComponent<LiftFinger>();
    finger->pending = true;
    GetEngine().RunFrames(2);
    EXPECT_EQ(GetEngine().Time().time, pausedAt);

    GetEngine().SendApplicationFocus(true);
    GetEngine().RunFrames(30);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(GetEngine().Time().timeScale, 1.0f);
    EXPECT_NEAR(GetEngine().Time().time - pausedAt, 0.5, 0.02);

    // Between levels there is nothing to pause.
    Lose();
    GetEngine().RunFrames(2);
    GetEngine().SendApplicationFocus(false);
    GetEngine().RunFrames(2);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_GT(GetEngine().Time().timeScale, 0.0f);
}

// Runners pushed out into the water drown through their death, the lead among them, and
// with no runner left to lead the level is lost.
TEST_F(PlacedFeedback, RunnersLeftInTheWaterDrownAndTheLevelIsLost) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    app->Go();
    GetEngine().RunFrames(5);
    RunnersAllyLogic* logic = Core().CurrentSection()->runnersAllyLogic.Get();
    ASSERT_NE(logic->mainRunner.Get(), nullptr);
    int deaths = 0;
    bool leaderDied = false;
    RunnerAlly* leader = logic->mainRunner.Get();
    const std::vector<RunnerAlly*> runners =
        Core().CurrentSection()->gameObject()->GetComponentsInChildren<RunnerAlly>(false);
    ASSERT_FALSE(runners.empty());
    for (RunnerAlly* r : runners)
        r->DidDieEvent.Add([&, r](RunnerAlly*) {
            ++deaths;
            leaderDied = leaderDied || r == leader;
        });
    // Out over the water beside the crossing, far enough from the land that swimming back
    // takes longer than drowning, and still over the section's ground.
    for (RunnerAlly* r : runners)
        r->transform()->SetPosition(r->transform()->position() + glm::vec3(8, 0, 0));
    engine::LogCapture log;
    for (int i = 0; i < 600 && Core().GameStateMachine.CurrentState() == &Core().GS_STARTED; ++i)
        GetEngine().Tick();
    EXPECT_TRUE(leaderDied);
    EXPECT_GE(deaths, 1);
    // A loss is felt: a BIG vibration (deaths in one frame share it through the throttle).
    EXPECT_GE(log.Count(engine::LogLevel::Info, "Vibrate BIG"), 1);
    EXPECT_EQ(Core().GameStateMachine.CurrentState(), &Core().GS_GAME_OVER);
}

// Drawing the island is heard and seen: its reveal effect plays in the frame its runners
// appear, and not before.
TEST_F(PlacedFeedback, TheIslandsRevealPlaysItsEffectWhenItsRunnersAppear) {
    AutoplayBot* bot = nullptr;
    StartScene([&] {
        Section* section = GetEngine().GetAssets().LoadTemplate<Section>("sections/island_gate.json");
        ASSERT_NE(section, nullptr);
        Core().debugForcedLevel = {section};
        bot = GameScene::AddAutoplayBot(GetEngine(), *app, 1);
    });
    ASSERT_NE(bot, nullptr);
    int effectsBeforeReveal = 0, effectsAtReveal = -1;
    bool revealed = false;
    for (long i = 0; i < kMaxFrames && !bot->Finished(); ++i) {
        GetEngine().Tick();
        Section* s = Core().CurrentSection();
        const IslandSpawn* island = s ? s->gameObject()->GetComponentInChildren<IslandSpawn>() : nullptr;
        if (!island) continue;
        const int effects = ActiveEffects("IslandReveal");
        if (!island->hasSpawned) {
            effectsBeforeReveal += effects;
        } else if (!revealed) {
            revealed = true;
            effectsAtReveal = effects;
        }
    }
    ASSERT_TRUE(bot->Finished());
    EXPECT_TRUE(bot->results[0].won) << bot->results[0].Describe();
    ASSERT_TRUE(revealed) << "the bot never drew the island";
    EXPECT_EQ(effectsBeforeReveal, 0);
    EXPECT_EQ(effectsAtReveal, 1);
}

// Every one-shot of the level's moments, played twice over (overlapping), each on a voice
// of its own made with the scene: none creates an object.
TEST_F(PlacedFeedback, TheLevelsOneShotSoundsPlayOnTheScenesVoices) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    app->Go();
    GetEngine().RunFrames(5);
    engine::GameObject* scene = app->transform()->parent()->gameObject();
    auto* feedback = scene->GetComponentInChildren<GameFeedback>(true);
    auto* stroke = scene->GetComponentInChildren<StrokeFeedback>(true);
    auto* coins = scene->GetComponentInChildren<UICoins>(true);
    Tessel::SFXVoices* voices = Tessel::SFXVoices::Instance();
    ASSERT_TRUE(feedback && stroke && coins && voices && feedback->winFx);
    const struct {
        const char* what;
        const Tessel::SFX& sound;
        engine::Component* owner;
    } sounds[] = {
        {"section won", feedback->sectionWonSound, feedback},
        {"level lost", feedback->levelLostSound, feedback},
        {"level won", feedback->winFx->soundFx, feedback},
        {"erase", stroke->eraseSound, stroke},
        {"coin launched", coins->collectCoinSFX, coins},
        {"coin arrived", coins->collectCoinDoneSFX, coins},
    };
    ASSERT_GE(voices->VoiceCount(), 2 * int(std::size(sounds)));
    const int voiceObjects = voices->transform()->childCount();
    std::vector<Tessel::SFXInstance*> played;
    for (int round = 0; round < 2; ++round)
        for (const auto& s : sounds) {
            const int owned = s.owner->transform()->childCount();
            Tessel::SFXInstance* player = s.sound.Play(GetEngine(), s.owner->transform());
            ASSERT_NE(player, nullptr) << s.what;
            EXPECT_EQ(player->transform()->parent(), voices->transform()) << s.what;
            EXPECT_EQ(s.owner->transform()->childCount(), owned) << s.what;
            EXPECT_TRUE(player->audioSource->isPlaying()) << s.what;
            played.push_back(player);
        }
    EXPECT_EQ(voices->transform()->childCount(), voiceObjects);
    EXPECT_EQ(voices->BusyCount(), int(played.size()));
}

}  // namespace
