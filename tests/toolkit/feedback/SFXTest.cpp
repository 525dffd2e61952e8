/*
 * Exercises how a sound record turns into something audible. A record holds a player template, a
 * clip and a mixer group, and Play finds or makes a player for it. That player is a copy of the
 * record's template, a temporary default one under the parent, or a shared voice when the scene
 * has voices. PlayKept instead reuses one player that the caller holds in a Ref. The tests tell
 * these routes apart by the player's parent, its name and whether it outlives its clip. Clip
 * lengths are chosen against the frame step: 0.1 s lasts 6 frames, while 10 s outlasts every test
 * here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "toolkit/feedback/SFX.h"
#include "toolkit/feedback/SFXVoices.h"

namespace {

using Tessel::SFX;
using Tessel::SFXInstance;
using Tessel::SFXVoices;

// The number of samples is the duration times the output rate, so a length given in seconds
// matches playing time directly.
std::unique_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
    return engine::AudioClip::FromSamples(
        name, 1, std::vector<float>(size_t(seconds * engine::kAudioOutputRate), 0.1f));
}

class SFXTest : public ::testing::Test {
protected:
    engine::Engine engine;
    std::unique_ptr<engine::AudioClip> coin = Clip("coin", 0.1f);
    std::unique_ptr<engine::AudioMixer> mixer = engine::AudioMixer::MakeDefault();
    engine::GameObject* parent = engine.CreateGameObject("Parent");

    // Counts an object together with its whole subtree, so a leaf counts as 1.
    static size_t Count(const engine::Transform* t) {
        size_t n = 1;
        for (const engine::Transform* child : t->children()) n += Count(child);
        return n;
    }
    // Adds up every root's subtree, so an object created away from the expected parent also
    // changes the total.
    size_t ObjectCount() {
        size_t n = 0;
        for (engine::Transform* root : engine.Roots()) n += Count(root);
        return n;
    }
    // A custom player template "Jingle" playing the coin clip, not on awake.
    SFXInstance* JingleTemplate(bool autoDestroyOnEnd) {
        // Built under the prototype root, so it serves as a template to copy and is not an object
        // in play.
        engine::GameObject* prefab = engine.CreateGameObject("Jingle", engine.PrototypeRoot());
        auto* source = prefab->AddComponent<engine::AudioSource>();
        source->clip = coin.get();
        // With play on awake switched off, a copy can start sounding only because Play started it.
        source->playOnAwake = false;
        auto* player = prefab->AddComponent<SFXInstance>();
        player->autoDestroyOnEnd = autoDestroyOnEnd;
        // This refers to the template's own source. Each copy has to have it redirected to the
        // copy's source, or playing a copy would drive the template.
        player->audioSource = source;
        return player;
    }
    // The voices are made when the component wakes, so the count has to be set while the object is
    // still inactive.
    SFXVoices* MakeVoices(int count) {
        engine::GameObject* go = engine.CreateGameObject("Voices");
        go->SetActive(false);
        auto* voices = go->AddComponent<SFXVoices>();
        voices->voiceCount = count;
        go->SetActive(true);
        return voices;
    }
};

// A record with no template, clip or group gives null. The object count is compared as well, since
// a null result alone would not show that no stray object was left behind.
TEST_F(SFXTest, NothingToPlayCreatesNothing) {
    const size_t before = ObjectCount();
    SFX empty;
    EXPECT_EQ(empty.Play(engine, parent->transform()), nullptr);
    EXPECT_EQ(empty.Play(engine, nullptr), nullptr);
    EXPECT_EQ(ObjectCount(), before);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(SFXTest, ADefaultPlayerPlaysUnderItsParentAndGoesWhenItsClipEnds) {
    // Moving the parent away from the origin gives the zero local position below a meaning: the
    // player has to sit at the parent, not at the world origin.
    parent->transform()->SetPosition({5, 0, 0});
    SFX sfx{{}, coin.get(), mixer->FindGroup("SFX")};
    SFXInstance* player = sfx.Play(engine, parent->transform());
    ASSERT_NE(player, nullptr);
    // Lets the test see the player's destruction without touching a dead pointer.
    engine::Ref<SFXInstance> alive(player);
    EXPECT_EQ(player->transform()->parent(), parent->transform());
    EXPECT_EQ(player->transform()->localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(player->gameObject()->name, "SFX_coin");
    engine::AudioSource* source = player->audioSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, coin.get());
    EXPECT_EQ(source->outputGroup, mixer->FindGroup("SFX"));
    EXPECT_EQ(source->spatialBlend, 0.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(player->autoDestroyOnEnd);
    engine.RunFrames(5);  // 0.1 s of audio is mixed over 6 frames
    EXPECT_TRUE(alive);
    // The sixth frame uses up the 0.1 s clip, and the player is gone by the end of that same
    // frame.
    engine.RunFrames(1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(parent->transform()->childCount(), 0);

    // An absent parent leaves the player at the root.
    SFXInstance* rootPlayer = sfx.Play(engine, nullptr);
    EXPECT_EQ(rootPlayer->transform()->parent(), nullptr);
}

TEST_F(SFXTest, APlayerIsRemovedWhenItsParentIsDeactivated) {
    // 10 s is 600 frames, so a player that vanishes after a handful of them cannot have reached
    // its end.
    auto longClip = Clip("long", 10);
    SFX sfx{{}, longClip.get(), nullptr};
    engine::Ref<SFXInstance> player(sfx.Play(engine, parent->transform()));
    engine.RunFrames(3);
    ASSERT_TRUE(player);
    parent->SetActive(false);
    // Silence is immediate, while the object itself is removed only during the next frame, so the
    // Ref can still be used here.
    EXPECT_FALSE(player->audioSource->isPlaying());
    engine.Tick();  // gone by the end of that frame, long before its clip would end
    EXPECT_FALSE(player);
}

TEST_F(SFXTest, CustomTemplatesPlayTheirOwnClipAndMayOutliveIt) {
    SFXInstance* prefabPlayer = JingleTemplate(false);

    // The record has no clip of its own, so the clip set on the template is played and also gives
    // the copy its name.
    SFX custom{prefabPlayer, nullptr, nullptr};
    SFXInstance* player = custom.Play(engine, parent->transform());
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player, prefabPlayer);
    EXPECT_EQ(player->gameObject()->name, "SFX_coin");
    EXPECT_EQ(player->audioSource->gameObject(), player->gameObject());  // remapped to the copy
    EXPECT_TRUE(player->audioSource->isPlaying());
    // 20 frames are well past the 6 that the clip lasts, so only the switched-off autoDestroyOnEnd
    // can explain a player that is still there.
    engine.RunFrames(20);
    EXPECT_FALSE(player->audioSource->isPlaying());
    EXPECT_EQ(parent->transform()->childCount(), 1);  // kept: autoDestroyOnEnd is off

    // A record's own clip wins over the template's.
    auto other = Clip("other", 0.1f);
    SFX both{prefabPlayer, other.get(), nullptr};
    EXPECT_EQ(both.Play(engine, parent->transform())->gameObject()->name, "SFX_other");
    // A template without any clip plays nothing and says so in its name.
    prefabPlayer->audioSource->clip = nullptr;
    // The template's clip was cleared after the first copy was made, and this copy is taken from
    // the changed template. Play still returns a player here, unlike the empty record, which gives
    // null.
    SFXInstance* silent = custom.Play(engine, parent->transform());
    EXPECT_EQ(silent->gameObject()->name, "SFX_noclip");
    EXPECT_FALSE(silent->audioSource->isPlaying());
}

TEST_F(SFXTest, AKeptPlayerIsMadeOnceAndPlaysEveryTimeAsANewOneWould) {
    SFX sfx{{}, coin.get(), mixer->FindGroup("SFX")};
    engine::Ref<SFXInstance> kept;
    // Prepare fills the caller's Ref without starting the sound, so the cost of making the player
    // is paid before the first play.
    sfx.Prepare(engine, parent->transform(), kept);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->transform()->parent(), parent->transform());
    EXPECT_EQ(kept->gameObject()->name, "SFX_coin");
    EXPECT_FALSE(kept->audioSource->isPlaying());  // made ahead, silent

    SFXInstance* first = kept.Get();
    // The Ref already names a live player under this parent, so nothing is made and the same
    // pointer comes back.
    EXPECT_EQ(sfx.PlayKept(engine, parent->transform(), kept), first);
    EXPECT_TRUE(first->audioSource->isPlaying());
    EXPECT_EQ(first->audioSource->outputGroup, mixer->FindGroup("SFX"));
    // Leaves a raised pitch behind on purpose. The next play has to put it back to 1, or a reused
    // player would sound different from a new one.
    first->RisingPitchShiftingSemiTone(5);
    engine.RunFrames(10);  // past the clip's end: kept, silent
    ASSERT_TRUE(kept);
    EXPECT_FALSE(first->audioSource->isPlaying());
    EXPECT_EQ(parent->transform()->childCount(), 1);

    // Played again through the same player, at a new player's pitch; a deactivated parent
    // silences it and leaves it in place.
    EXPECT_EQ(sfx.PlayKept(engine, parent->transform(), kept), first);
    EXPECT_TRUE(first->audioSource->isPlaying());
    EXPECT_FLOAT_EQ(first->audioSource->pitch, 1.0f);
    parent->SetActive(false);
    engine.Tick();
    ASSERT_TRUE(kept);
    EXPECT_FALSE(first->audioSource->isPlaying());
    parent->SetActive(true);
    EXPECT_FALSE(first->audioSource->isPlaying());  // reactivated, it does not replay by itself
    EXPECT_EQ(sfx.PlayKept(engine, parent->transform(), kept), first);
    EXPECT_TRUE(first->audioSource->isPlaying());

    // Another parent gets a player of its own; so does one whose player was removed.
    engine::GameObject* other = engine.CreateGameObject("Other");
    // The kept player hangs under another parent, so it cannot serve this call and a new one is
    // made.
    SFXInstance* second = sfx.PlayKept(engine, other->transform(), kept);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->transform()->parent(), other->transform());
    // Removing the player leaves the caller with nothing to reuse, and the next call has to make a
    // replacement without touching the destroyed one.
    engine.DestroyImmediate(second->gameObject());
    SFXInstance* third = sfx.PlayKept(engine, other->transform(), kept);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->audioSource->isPlaying());

    // Nothing to play: nothing made.
    SFX empty;
    engine::Ref<SFXInstance> none;
    empty.Prepare(engine, parent->transform(), none);
    EXPECT_EQ(empty.PlayKept(engine, parent->transform(), none), nullptr);
    EXPECT_FALSE(none);
}

TEST_F(SFXTest, OnVoicesOverlappingPlaysEachGetAVoiceMadeAtWakingAndNothingIsCreated) {
    SFXVoices* voices = MakeVoices(3);
    ASSERT_EQ(SFXVoices::Instance(), voices);
    ASSERT_EQ(voices->VoiceCount(), 3);
    // Taken before any play, so the later comparisons show that plays add no voices and remove
    // none.
    const int children = voices->transform()->childCount();
    EXPECT_EQ(children, 3);
    EXPECT_EQ(voices->BusyCount(), 0);

    SFX sfx{{}, coin.get(), mixer->FindGroup("SFX")};
    std::vector<SFXInstance*> played;
    // All three plays start before any frame runs, so they overlap and each one needs a voice of
    // its own.
    for (int i = 0; i < 3; ++i) {
        played.push_back(sfx.Play(engine, parent->transform()));
        ASSERT_NE(played.back(), nullptr);
        played.back()->RisingPitchShiftingSemiTone(i + 1);  // a caller's tweak, undone by the next play
    }
    EXPECT_NE(played[0], played[1]);
    EXPECT_NE(played[1], played[2]);
    EXPECT_NE(played[0], played[2]);
    EXPECT_EQ(voices->BusyCount(), 3);
    // The parent passed to Play gains no child, because a voice stays under the voices object.
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_EQ(voices->transform()->childCount(), children);
    for (SFXInstance* p : played) {
        EXPECT_EQ(p->transform()->parent(), voices->transform());
        EXPECT_EQ(p->gameObject()->name, "SFX_coin");
        EXPECT_EQ(p->audioSource->outputGroup, mixer->FindGroup("SFX"));
        EXPECT_TRUE(p->audioSource->isPlaying());
    }

    // Each voice is free again when its sound ends, and stays with the pool.
    engine.RunFrames(6);
    EXPECT_EQ(voices->BusyCount(), 0);
    EXPECT_EQ(voices->transform()->childCount(), children);
    auto longClip = Clip("long", 10);
    SFX plain{{}, longClip.get(), nullptr};
    // This play differs from the earlier ones in clip, group and pitch. Each setting has to be
    // written again, including the null group, or the voice would keep the values of its last
    // sound.
    SFXInstance* again = plain.Play(engine, parent->transform());
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->audioSource->pitch, 1.0f);
    EXPECT_EQ(again->audioSource->outputGroup, nullptr);
    EXPECT_EQ(again->audioSource->clip, longClip.get());
    EXPECT_EQ(again->gameObject()->name, "SFX_long");
}

TEST_F(SFXTest, OnVoicesWithEveryVoiceBusyTheOldestOneShotOfTheClipIsTakenAndLoopsNeverAre) {
    SFXVoices* voices = MakeVoices(3);
    auto longClip = Clip("long", 10);
    SFX sound{{}, longClip.get(), nullptr};
    SFXInstance* first = sound.Play(engine, nullptr);
    // A frame passes between the first play and the other two, so the first voice is clearly the
    // oldest and has already moved on in its clip.
    engine.Tick();
    SFXInstance* second = sound.Play(engine, nullptr);
    SFXInstance* third = sound.Play(engine, nullptr);
    ASSERT_TRUE(first && second && third);
    second->audioSource->loop = true;  // a caller made it loop: it is not to be cut
    engine.Tick();
    // Shows that the playing position does advance with frames, so the 0 expected of the reused
    // voice below means a real restart.
    const float thirdAt = third->audioSource->time();
    ASSERT_GT(thirdAt, 0.0f);

    // Oldest first: the first, then (the second looping) the third, then the fourth.
    SFXInstance* fourth = sound.Play(engine, nullptr);
    EXPECT_EQ(fourth, first);
    EXPECT_EQ(fourth->audioSource->time(), 0.0f);  // restarted with the new sound
    // A reused voice starts as a one-shot, and so remains available for taking again.
    EXPECT_FALSE(fourth->audioSource->loop);
    // Taking the first voice made it the newest. The second loops and is passed over, which leaves
    // the third as the oldest, and after that the first again.
    EXPECT_EQ(sound.Play(engine, nullptr), third);
    EXPECT_EQ(sound.Play(engine, nullptr), first);
    EXPECT_TRUE(second->audioSource->isPlaying());
    EXPECT_TRUE(second->audioSource->loop);
    EXPECT_EQ(voices->BusyCount(), 3);

    // With every voice looping, a play is dropped and nothing is cut.
    first->audioSource->loop = true;
    third->audioSource->loop = true;
    const int playing = engine.Get<engine::AudioSystem>().PlayingCount();
    // Null is a normal result when voices are in use, so a caller has to check it before using the
    // player.
    EXPECT_EQ(sound.Play(engine, nullptr), nullptr);
    EXPECT_EQ(engine.Get<engine::AudioSystem>().PlayingCount(), playing);
    for (SFXInstance* p : {first, second, third}) EXPECT_TRUE(p->audioSource->isPlaying());
}

// When no voice is free, voices already playing the same clip are considered first, the oldest of
// them winning. Only if there are none does age across all clips decide. This keeps a quick run of
// one sound from cutting off a different, longer one.
TEST_F(SFXTest, OnVoicesABurstOfOneSoundTakesItsOwnVoicesBeforeAnOlderOtherSound) {
    MakeVoices(3);
    auto fanfareClip = Clip("fanfare", 10), coinsClip = Clip("coins", 10), otherClip = Clip("other", 10);
    SFX fanfare{{}, fanfareClip.get(), nullptr}, coins{{}, coinsClip.get(), nullptr},
        other{{}, otherClip.get(), nullptr};
    SFXInstance* fanfarePlayer = fanfare.Play(engine, nullptr);
    SFXInstance* firstCoin = coins.Play(engine, nullptr);
    SFXInstance* secondCoin = coins.Play(engine, nullptr);
    ASSERT_TRUE(fanfarePlayer && firstCoin && secondCoin);
    EXPECT_EQ(coins.Play(engine, nullptr), firstCoin);  // not the older fanfare
    // The previous play restarted the first coin voice, which makes this one the older of the two.
    EXPECT_EQ(coins.Play(engine, nullptr), secondCoin);
    EXPECT_EQ(fanfarePlayer->audioSource->clip, fanfareClip.get());
    EXPECT_TRUE(fanfarePlayer->audioSource->isPlaying());
    // A clip no voice plays takes the oldest of all.
    EXPECT_EQ(other.Play(engine, nullptr), fanfarePlayer);
    EXPECT_EQ(fanfarePlayer->audioSource->clip, otherClip.get());
}

TEST_F(SFXTest, OnVoicesCustomTemplatesAndScenesWithoutVoicesStillMakeTheirPlayer) {
    SFX sound{{}, coin.get(), nullptr};
    // No voices in this scene: a player of its own, under the parent.
    SFXInstance* made = sound.Play(engine, parent->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    EXPECT_TRUE(made->autoDestroyOnEnd);

    // Voices of another scene are not this scene's.
    {
        engine::Engine other;
        engine::GameObject* go = other.CreateGameObject("Voices");
        go->AddComponent<SFXVoices>();
        // Instance() is shared by all engines and here names the other engine's voices. Play
        // therefore has to check that the voices belong to its own engine, or the sound would go
        // to the wrong scene.
        ASSERT_NE(SFXVoices::Instance(), nullptr);
        SFXInstance* here = sound.Play(engine, parent->transform());
        ASSERT_NE(here, nullptr);
        EXPECT_EQ(&here->GetEngine(), &engine);
        EXPECT_EQ(here->transform()->parent(), parent->transform());
    }

    // A custom template is copied even with voices around.
    SFXVoices* voices = MakeVoices(2);
    // The template destroys itself at its end like a default player, so the template alone is what
    // sends this sound past the voices.
    SFXInstance* prefabPlayer = JingleTemplate(true);
    SFX custom{prefabPlayer, nullptr, nullptr};
    SFXInstance* copy = custom.Play(engine, parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(voices->BusyCount(), 0);
}

// A count is turned into semitones by walking the scale and wrapping round its end. On majorScale
// seven steps add an octave of 12, so count 9 gives 12 + 4 = 16. On majorScaleLoop each full pass
// shifts by -2, so 7 gives -2 and 14 gives -4. Negative counts give 0.
TEST_F(SFXTest, PitchStepsBySemitonesAndAlongScales) {
    SFX sfx{{}, coin.get(), nullptr};
    SFXInstance* player = sfx.Play(engine, parent->transform());
    const struct {
        const std::vector<int>* scale;
        int count, semitones;
    } cases[] = {
        {&SFXInstance::majorScale, 5, 9},
        {&SFXInstance::majorScale, 7, 12},
        {&SFXInstance::majorScale, 9, 16},
        {&SFXInstance::majorScale, 0, 0},
        {&SFXInstance::majorScale, -3, 0},
        {&SFXInstance::majorScaleLoop, 7, -2},
        {&SFXInstance::majorScaleLoop, 14, -4},
        {&SFXInstance::majorScaleLoop, 6, 11},
        {&SFXInstance::majorScaleMirrored, 7, 12},
        {&SFXInstance::majorScaleMirrored, 14, 0},
        {&SFXInstance::test, 4, 0},
        {&SFXInstance::test, 10, 0},
    };
    for (const auto& c : cases) {
        // One player runs through every case, so the pitch has to be set from the count alone and
        // not build on the previous value.
        player->RisingPitchShiftingScale(*c.scale, c.count);
        // A semitone multiplies the pitch by 1.06, slightly more than the equal-tempered 1.0595,
        // so 12 semitones give about 2.012 and not exactly 2. An expected value built from powers
        // of two would fail.
        EXPECT_FLOAT_EQ(player->audioSource->pitch, static_cast<float>(std::pow(1.06, c.semitones)))
            << "count " << c.count;
    }
    player->RisingPitchShiftingSemiTone(-12);
    EXPECT_FLOAT_EQ(player->audioSource->pitch, static_cast<float>(std::pow(1.06, -12)));
    // An empty scale has no length to wrap by, so it has to be answered with 0 before any
    // division.
    EXPECT_EQ(SFXInstance::ScaleSemitones({}, 4), 0);
}

}  // namespace
