/*
 * Checks how the audio manager drives the mixer's volumes, the listener and the music tracks. The
 * fixture's tests step the engine frame by frame and read the mixer parameters and the sources
 * directly, so a fade's volume can be worked out from the number of frames run. The last test
 * works from the sound itself: it captures the mixed output while the switches change, passes it
 * through a WAV file and measures the loudness of time windows that match the script of switches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "toolkit/feedback/AudioManager.h"
#include "toolkit/feedback/SFX.h"

namespace {

using engine::AudioSource;
using Tessel::AudioManager;

// Members are initialised in the order they are declared. MakeManager reads the engine, the mixer
// and the listener, so `manager` has to stay below all three.
class AudioManagerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    std::unique_ptr<engine::AudioMixer> mixer = engine::AudioMixer::MakeDefault();
    // One channel holding a constant 0.1, with enough samples for four seconds at the output rate.
    std::unique_ptr<engine::AudioClip> tone =
        engine::AudioClip::FromSamples("tone", 1, std::vector<float>(engine::kAudioOutputRate * 4, 0.1f));
    engine::AudioListener* listener =
        engine.CreateGameObject("Listener")->AddComponent<engine::AudioListener>();
    AudioManager* manager = MakeManager();

    AudioManager* MakeManager() {
        auto* m = engine.CreateGameObject("Audio")->AddComponent<AudioManager>();
        m->mixer = mixer.get();
        m->listener = listener;
        m->sfxVolumeParamName = "SFXVolume";
        m->musicVolumeParamName = "MusicVolume";
        return m;
    }
    // The object is inactive while its source is filled in, so the clip, the group and playOnAwake
    // are set before the source becomes active. The track then stays silent until the manager
    // plays it.
    AudioSource* Track(const char* name) {
        engine::GameObject* go = engine.CreateGameObject(name);
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = tone.get();
        s->loop = true;
        s->playOnAwake = false;
        s->outputGroup = mixer->FindGroup("Music");
        go->SetActive(true);
        return s;
    }
    float Param(const char* name) {
        // Starts at a level no test expects, so a value left unwritten cannot match by chance.
        float db = 12345;
        EXPECT_TRUE(mixer->GetFloat(name, db));
        return db;
    }
};

TEST_F(AudioManagerTest, GroupsMuteToExactlyMinusHundredAndUnmuteToZero) {
    manager->SetSFXEnabled(false);
    EXPECT_EQ(Param("SFXVolume"), -100.0f);
    EXPECT_EQ(Param("MusicVolume"), 0.0f);
    manager->SetMusicEnabled(false);
    EXPECT_EQ(Param("MusicVolume"), -100.0f);
    manager->SetSFXEnabled(true);
    EXPECT_EQ(Param("SFXVolume"), 0.0f);

    // The arguments are master, effects and music, in that order. The master switch shows in the
    // listener's enabled flag, while the other two show in the mixer's parameters.
    manager->Setup(false, true, false);
    EXPECT_FALSE(listener->enabled());
    EXPECT_EQ(Param("SFXVolume"), 0.0f);
    EXPECT_EQ(Param("MusicVolume"), -100.0f);
    manager->SetMasterEnabled(true);
    EXPECT_TRUE(listener->enabled());
    // Without a listener the master switch does nothing.
    manager->listener.Reset();
    manager->SetMasterEnabled(false);
    EXPECT_TRUE(listener->enabled());
}

TEST_F(AudioManagerTest, ACrossFadeRunsOverGameTimeAndStopsTheOldTrack) {
    AudioSource* a = Track("A");
    AudioSource* b = Track("B");
    manager->PlayMusic(a);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->volume, 1.0f);
    EXPECT_EQ(manager->currentMusicSource.Get(), a);

    // The incoming track becomes the current one as soon as the fade starts, so from here the
    // outgoing track is known only to the fade.
    manager->CrossFadeMusic(b, 0.5f);
    EXPECT_EQ(manager->currentMusicSource.Get(), b);
    EXPECT_TRUE(manager->crossFadeRoutine);
    EXPECT_TRUE(b->isPlaying());
    engine.RunFrames(15);  // 0.25 s
    EXPECT_NEAR(a->volume, 0.5f, 1e-4);
    EXPECT_NEAR(b->volume, 0.5f, 1e-4);
    // The fade counts game time: it holds while the time scale is 0.
    engine.SetTimeScale(0);
    // Thirty frames would be the whole 0.5 s fade if it did not follow the time scale.
    engine.RunFrames(30);
    EXPECT_NEAR(a->volume, 0.5f, 1e-4);
    EXPECT_TRUE(manager->crossFadeRoutine);
    engine.SetTimeScale(1);
    // With the 15 frames before the pause this makes 30 frames of 1/60 s, the full 0.5 s. The fade
    // ends on the 30th without writing a volume of 1, so B keeps what frame 29 gave it, 29/30.
    engine.RunFrames(15);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(manager->crossFadeRoutine);
    EXPECT_TRUE(b->isPlaying());
    EXPECT_NEAR(b->volume, 29 / 30.0f, 1e-4);  // the last step's volume, just below 1
}

TEST_F(AudioManagerTest, PlayMusicDuringACrossFadeCancelsItAndStopsTheIncomingTrack) {
    AudioSource* a = Track("A");
    AudioSource* b = Track("B");
    AudioSource* c = Track("C");
    manager->PlayMusic(a);
    manager->CrossFadeMusic(b, 1);
    engine.RunFrames(15);
    const float aVolume = a->volume;
    // B is already current, so it is the track PlayMusic stops. A is no longer current and plays
    // on at the volume the cancelled fade had reached, about 1 - 15/60 = 0.75.
    manager->PlayMusic(c);
    EXPECT_FALSE(manager->crossFadeRoutine);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(c->volume, 1.0f);
    EXPECT_EQ(manager->currentMusicSource.Get(), c);
    engine.RunFrames(60);
    EXPECT_TRUE(a->isPlaying());  // left at its partial volume
    EXPECT_EQ(a->volume, aVolume);

    // A fade started during another only fades out the track that was current.
    manager->CrossFadeMusic(b, 1);
    engine.RunFrames(6);
    // Six frames of the 1 s fade have brought C down to 1 - 6/60 = 0.9. The new fade takes over
    // with B as its outgoing track, so B is stopped after 0.1 s, while C stays at 0.9 and keeps
    // playing.
    manager->CrossFadeMusic(a, 0.1f);
    engine.RunFrames(10);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(c->isPlaying());
    EXPECT_NEAR(c->volume, 0.9f, 1e-4);
}

TEST_F(AudioManagerTest, ACrossFadeWithNoCurrentTrackOnlyFadesTheNewOneIn) {
    AudioSource* b = Track("B");
    b->volume = 0.3f;
    // The old volume of 0.3 is dropped at once and the fade climbs from 0. It takes 12 frames, and
    // the last volume written is 11/12.
    manager->CrossFadeMusic(b, 0.2f);
    EXPECT_EQ(b->volume, 0.0f);
    engine.RunFrames(12);
    EXPECT_FALSE(manager->crossFadeRoutine);
    EXPECT_NEAR(b->volume, 11 / 12.0f, 1e-4);
    // A fade of no length leaves the track at the volume it had, and no routine behind.
    AudioSource* c = Track("C");
    c->volume = 0.3f;
    manager->CrossFadeMusic(c, 0);
    EXPECT_FALSE(manager->crossFadeRoutine);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(c->volume, 0.3f);
    // Fading the current track into itself keeps it playing.
    manager->CrossFadeMusic(c, 0.1f);
    // Ten frames run past the fade's six, the point where an outgoing track would be stopped.
    engine.RunFrames(10);
    EXPECT_TRUE(c->isPlaying());
    manager->StopCurrentMusic();
    EXPECT_FALSE(c->isPlaying());
    EXPECT_FALSE(manager->currentMusicSource);
}

// The game's own sounds through the mixer, rendered headless to a WAV file: music, then
// two effects over it, then the switches. Each window is audible or silent as it should be.
TEST(AudioManagerMix, MusicAndEffectsAreHeardUnlessTheirGroupIsMuted) {
    engine::Engine engine;
    auto& assets = engine.GetAssets();
    // Loaded assets are const, but muting writes to the mixer's parameters, so the manager needs a
    // mutable one.
    auto* mixer = const_cast<engine::AudioMixer*>(assets.Load<engine::AudioMixer>("audio/mixer.json"));
    const auto* music = assets.Load<engine::AudioClip>("audio/clips/music_loop.json");
    const auto* coin = assets.Load<engine::AudioClip>("audio/clips/coin.json");
    const auto* attack = assets.Load<engine::AudioClip>("audio/clips/enemy_attack.json");
    ASSERT_TRUE(mixer && music && coin && attack);
    auto* listener = engine.CreateGameObject("Listener")->AddComponent<engine::AudioListener>();
    auto* manager = engine.CreateGameObject("Audio")->AddComponent<AudioManager>();
    manager->mixer = mixer;
    manager->listener = listener;
    manager->sfxVolumeParamName = "SFXVolume";
    manager->musicVolumeParamName = "MusicVolume";
    engine::GameObject* trackObject = engine.CreateGameObject("Music");
    trackObject->SetActive(false);
    auto* track = trackObject->AddComponent<AudioSource>();
    track->clip = music;
    track->loop = true;
    track->playOnAwake = false;
    track->outputGroup = mixer->FindGroup("Music");
    trackObject->SetActive(true);
    Tessel::SFX coinFx{{}, coin, mixer->FindGroup("SFX")};
    Tessel::SFX attackFx{{}, attack, mixer->FindGroup("SFX")};
    engine::Transform* effects = engine.CreateGameObject("Effects")->transform();

    auto& audio = engine.Get<engine::AudioSystem>();
    // Capture starts before the first frame, so the times in the windows below count from here.
    // The RunFor calls add up to 4 s.
    audio.BeginCapture();
    manager->Setup(true, true, true);
    manager->PlayMusic(track);
    engine.RunFor(1.0);  // 0–1 s: music
    coinFx.Play(engine, effects);
    engine.RunFor(0.5);  // 1–1.5 s: music and coin
    manager->SetMusicEnabled(false);
    attackFx.Play(engine, effects);
    engine.RunFor(1.0);  // 1.5–2.5 s: the attack alone, then nothing
    // The group is muted before the coin starts, so this checks that a newly started effect is
    // silenced too.
    manager->SetSFXEnabled(false);
    coinFx.Play(engine, effects);
    engine.RunFor(0.5);  // 2.5–3 s: both groups muted
    manager->Setup(false, true, true);
    engine.RunFor(0.5);  // 3–3.5 s: groups on, listener off
    // Nothing starts the track again: the music expected in the last window is still that of the
    // one PlayMusic call, so the switches must leave it running.
    manager->SetMasterEnabled(true);
    engine.RunFor(0.5);  // 3.5–4 s
    std::vector<float> mix = audio.EndCapture();

    engine::WavData wav;
    wav.sampleRate = engine::kAudioOutputRate;
    wav.channels = 2;
    wav.samples = mix;
    const auto path = std::filesystem::temp_directory_path() / "landbrush_feedback_mix.wav";
    std::string error;
    ASSERT_TRUE(engine::WavFile::Write(path, wav, error)) << error;
    // Reads back into the same struct, so the windows measure the file's samples and not the
    // buffer in memory.
    ASSERT_TRUE(engine::WavFile::Read(path, wav, error)) << error;
    std::cout << "mix written to " << path << "\n";

    // Loudness between two times in seconds, over both channels. Samples are interleaved, so frame
    // i is at 2i and 2i + 1, and the sum is divided by two samples per frame; a constant 0.1 in
    // both channels gives 0.1. The window must not be empty and must end within the capture.
    auto rms = [&](double from, double to) {
        size_t a = size_t(from * engine::kAudioOutputRate), b = size_t(to * engine::kAudioOutputRate);
        double sum = 0;
        for (size_t i = a; i < b; ++i)
            sum += double(wav.samples[2 * i]) * wav.samples[2 * i] +
                   double(wav.samples[2 * i + 1]) * wav.samples[2 * i + 1];
        return std::sqrt(sum / (2.0 * (b - a)));
    };
    // The music's own level is the yardstick for the coin window. Later windows open 0.02 s after
    // their switch, which keeps the moment of change out of the measurement.
    const double musicAlone = rms(0.1, 0.9);
    EXPECT_GT(musicAlone, 0.02);
    EXPECT_GT(rms(1.02, 1.2), musicAlone * 1.5);  // the coin's strike over the music
    EXPECT_GT(rms(1.52, 1.8), 0.03);              // the attack, music muted
    // As an amplitude, -100 dB is 0.00001 and not zero, so this exact comparison needs muted sound
    // to be dropped or rounded away before it is read back.
    EXPECT_EQ(rms(2.52, 3.0), 0.0);               // everything muted: exact silence
    EXPECT_EQ(rms(3.02, 3.5), 0.0);               // listener off
    EXPECT_GT(rms(3.52, 4.0), 0.02);              // music again
}

}  // namespace
