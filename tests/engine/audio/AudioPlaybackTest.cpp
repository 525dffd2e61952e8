#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using audio_test::Rms;
using audio_test::SineClip;

struct Scene {
    engine::Engine engine;
    engine::AudioListener* listener =
        engine.CreateGameObject("Listener")->AddComponent<engine::AudioListener>();

    // A source that does not play by itself, on an object of its own.
    engine::AudioSource* Source(const engine::AudioClip* clip, const char* name = "Source") {
        engine::GameObject* go = engine.CreateGameObject(name);
        go->SetActive(false);
        auto* s = go->AddComponent<engine::AudioSource>();
        s->clip = clip;
        s->playOnAwake = false;
        go->SetActive(true);
        return s;
    }
    engine::AudioSystem& audio() { return engine.Get<engine::AudioSystem>(); }
};

// Frames of `frameTime` until the source stops (at most 1000).
int FramesUntilStopped(Scene& scene, engine::AudioSource* source, float frameTime) {
    int frames = 0;
    while (source->isPlaying() && frames < 1000) {
        scene.engine.Tick(frameTime);
        ++frames;
    }
    return frames;
}

TEST(AudioPlayback, SdlsDummyDriverAndTurnedOffHardwareBothGiveTheSilentDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        Scene scene;
        EXPECT_TRUE(scene.audio().IsSilentDevice()) << scene.audio().DeviceName();
    }
    engine::AudioSystem::SetHardwareOutputAllowed(false);
    engine::LogCapture log;
    Scene scene;
    EXPECT_TRUE(scene.audio().IsSilentDevice());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "hardware output is off"), 1);
    engine::AudioSystem::SetHardwareOutputAllowed(true);
}

TEST(AudioPlayback, AClipPlaysForItsLengthOfUnscaledFrameTimeAtAnyTimeScale) {
    auto clip = SineClip("quarter", 440, 0.25f);
    const struct {
        float frameTime, timeScale, pitch;
        int frames;
    } cases[] = {
        {1 / 60.0f, 1, 1, 15},  // 12000 frames of audio, 800 per frame
        {1 / 60.0f, 0, 1, 15},  // game time stopped: sound goes on
        {0.1f, 1, 1, 3},        // 0.25 s needs a third frame of 0.1 s
        {1 / 60.0f, 1, 2, 8},   // twice as fast: 0.125 s
        {1 / 60.0f, 1, 0.5f, 30},
    };
    for (const auto& c : cases) {
        Scene scene;
        scene.engine.SetTimeScale(c.timeScale);
        auto* source = scene.Source(clip.get());
        source->pitch = c.pitch;
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(FramesUntilStopped(scene, source, c.frameTime), c.frames)
            << "frame " << c.frameTime << " scale " << c.timeScale << " pitch " << c.pitch;
        EXPECT_EQ(scene.audio().PlayingCount(), 0);
    }
}

TEST(AudioPlayback, LoopingGoesOnAndStopOrDisablingEndsIt) {
    Scene scene;
    auto clip = SineClip("short", 440, 0.05f);
    auto* source = scene.Source(clip.get());
    source->loop = true;
    source->Play();
    scene.engine.RunFrames(30);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.05f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(scene.audio().PlayingCount(), 0);

    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    engine::LogCapture log;
    source->Play();  // inactive: nothing plays
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "cannot play a disabled source"), 1);
    // Destroying a playing source takes it out of the mix.
    source->gameObject()->SetActive(true);
    source->Play();
    scene.engine.DestroyImmediate(source->gameObject());
    EXPECT_EQ(scene.audio().PlayingCount(), 0);
    scene.engine.Tick();
}

TEST(AudioPlayback, PlayOnAwakePlaysWheneverTheSourceIsEnabledWithAClip) {
    Scene scene;
    auto clip = SineClip("tone", 440, 1);
    engine::GameObject* go = scene.engine.CreateGameObject("Auto");
    go->SetActive(false);
    auto* source = go->AddComponent<engine::AudioSource>();
    EXPECT_TRUE(source->playOnAwake);
    go->SetActive(true);
    EXPECT_FALSE(source->isPlaying());  // no clip yet
    go->SetActive(false);
    source->clip = clip.get();
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

// Music on one group, two effects on another: what is mixed is what should be heard.
TEST(AudioPlayback, MixFollowsVolumesGroupsAndTheListener) {
    Scene scene;
    auto mixer = engine::AudioMixer::MakeDefault();
    auto music = SineClip("music", 220, 0.5f, 0.4f);
    auto effect = SineClip("effect", 880, 0.1f, 0.4f);
    auto* track = scene.Source(music.get(), "Music");
    track->outputGroup = mixer->FindGroup("Music");
    track->loop = true;
    auto* a = scene.Source(effect.get(), "EffectA");
    auto* b = scene.Source(effect.get(), "EffectB");
    a->outputGroup = b->outputGroup = mixer->FindGroup("SFX");
    b->volume = 0.5f;

    scene.audio().BeginCapture();
    track->Play();
    scene.engine.RunFor(0.5);  // 0.0–0.5 s: music alone
    a->Play();
    scene.engine.RunFor(0.25);  // 0.5–0.6 s: music and A; then music
    mixer->SetFloat("MusicVolume", -100);
    b->Play();
    scene.engine.RunFor(0.25);  // 0.75–0.85 s: B alone at half volume, then silence
    mixer->SetFloat("MusicVolume", 0);
    scene.listener->SetEnabled(false);
    scene.engine.RunFor(0.25);  // 1.0–1.25 s: no listener, music plays unheard
    EXPECT_TRUE(track->isPlaying());
    std::vector<float> mix = scene.audio().EndCapture();
    ASSERT_NEAR(mix.size() / 2.0, 1.25 * engine::kAudioOutputRate, 2);

    // The capture round-trips through a WAV file, as a listener would check it.
    engine::WavData wav;
    wav.sampleRate = engine::kAudioOutputRate;
    wav.channels = 2;
    wav.samples = mix;
    auto path =
        std::filesystem::temp_directory_path() / ("landbrush-mix-" + std::to_string(::getpid()) + ".wav");
    std::string error;
    ASSERT_TRUE(engine::WavFile::Write(path, wav, error)) << error;
    ASSERT_TRUE(engine::WavFile::Read(path, wav, error)) << error;
    std::filesystem::remove(path);

    const float tone = 0.4f / std::sqrt(2.0f);
    const float sum = std::sqrt(2 * tone * tone);  // two sines of different pitch
    const struct {
        double from, to;
        float rms;
    } windows[] = {
        {0.05, 0.45, tone},     {0.52, 0.58, sum}, {0.65, 0.73, tone},
        {0.77, 0.83, tone / 2}, {0.87, 0.98, 0},   {1.02, 1.24, 0},
    };
    for (const auto& w : windows)
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR(Rms(wav.samples, ch, w.from, w.to), w.rms, 0.01)
                << w.from << "–" << w.to << " ch " << ch;
}

TEST(AudioPlayback, PositionalSourcesFadeWithDistanceAndPanToTheirSide) {
    Scene scene;
    auto clip = SineClip("tone", 440, 1, 0.5f);
    auto* source = scene.Source(clip.get());
    source->spatialBlend = 1;
    source->minDistance = 2;
    const struct {
        glm::vec3 at;
        float left, right;
    } cases[] = {
        {{0, 0, 1}, 1, 1},  // in front, within minDistance
        {{0, 0, 8}, 0.25f, 0.25f},
        {{4, 0, 0}, 0, 0.5f},  // to the right
        {{-2, 0, 0}, 1, 0},
    };
    const float full = 0.5f / std::sqrt(2.0f);
    for (const auto& c : cases) {
        source->transform()->SetPosition(c.at);
        source->Play();
        scene.audio().BeginCapture();
        scene.engine.RunFrames(6);
        std::vector<float> mix = scene.audio().EndCapture();
        EXPECT_NEAR(Rms(mix, 0, 0.02, 0.1) / full, c.left, 0.02) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(Rms(mix, 1, 0.02, 0.1) / full, c.right, 0.02) << c.at.x << "," << c.at.z;
    }
    // Half blended: halfway between plain stereo and placed.
    source->spatialBlend = 0.5f;
    source->transform()->SetPosition({4, 0, 0});
    source->Play();
    scene.audio().BeginCapture();
    scene.engine.RunFrames(6);
    std::vector<float> mix = scene.audio().EndCapture();
    EXPECT_NEAR(Rms(mix, 0, 0.02, 0.1) / full, 0.5f, 0.02);
    EXPECT_NEAR(Rms(mix, 1, 0.02, 0.1) / full, 0.75f, 0.02);
}

// Three loud tones together would pass full scale: the limiter holds the mix at −1 dBFS and
// keeps it from being clipped flat; alone, one quiet tone passes untouched, and the gain
// recovers once the loud ones have stopped.
TEST(AudioPlayback, TheLimiterHoldsTheMixAtMinusOneDbfsAndLeavesAQuietMixAlone) {
    Scene scene;
    auto loud = SineClip("loud", 220, 0.5f, 0.8f);
    auto quiet = SineClip("quiet", 440, 2, 0.25f);
    engine::AudioSource* tones[] = {scene.Source(loud.get(), "A"), scene.Source(loud.get(), "B"),
                                    scene.Source(loud.get(), "C")};
    auto* soft = scene.Source(quiet.get(), "Soft");
    scene.audio().BeginCapture();
    for (auto* t : tones) t->Play();
    soft->Play();
    scene.engine.RunFrames(120);
    std::vector<float> mix = scene.audio().EndCapture();
    const float ceiling = std::pow(10.0f, engine::AudioSystem::kLimiterCeilingDb / 20);
    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::abs(v));
    EXPECT_LE(peak, ceiling);
    EXPECT_GT(peak, 0.85f * ceiling);  // turned down, not silenced
    // Long after the loud tones, the quiet one is back at its own level: 0.25 / sqrt(2) RMS.
    EXPECT_NEAR(Rms(mix, 0, 1.5, 1.9), 0.25f / std::sqrt(2.0f), 0.005f);
}

}  // namespace
