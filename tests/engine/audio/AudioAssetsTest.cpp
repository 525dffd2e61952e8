/*
 * Checks how audio files and JSON turn into clips, mixers and sources that point at a mixer group.
 * The asset tests write their files into a scratch TempAssets folder, start an Engine on that
 * folder and load by relative path; the folder is declared before the engine, so it is removed
 * only after the engine has gone. Two mixer tests need no files and work on the default mixer or
 * on the decibel conversion alone. A failed load is checked twice: by its null result, and by the
 * reason found in a LogCapture that was alive during the load.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"

namespace {

using audio_test::TempAssets;

// Music and SFX both hang from Master, and each of the three groups has its own volume parameter.
// The source test looks up SFX here and relies on there being no group named Voices.
const char* kMixer = R"({"type": "AudioMixer",
  "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "SFX", "parent": "Master"}],
  "exposedParameters": [{"name": "MasterVolume", "group": "Master"}, {"name": "MusicVolume", "group": "Music"},
                        {"name": "SFXVolume", "group": "SFX"}]})";

// Writes a mono WAV. ASSERT_TRUE returns from this helper only, so after a failed write the
// calling test still runs on with the failure recorded.
void WriteWav(const TempAssets& assets, const std::string& file, int rate, std::vector<float> samples) {
    engine::WavData w;
    w.sampleRate = rate;
    w.channels = 1;
    w.samples = std::move(samples);
    std::filesystem::create_directories((assets.path() / file).parent_path());
    std::string error;
    ASSERT_TRUE(engine::WavFile::Write(assets.path() / file, w, error)) << error;
}

TEST(AudioClipAsset, LoadsItsWavAtTheMixRateAndNamesItselfAfterTheFile) {
    TempAssets assets;
    // Half a second at 24000 Hz is 12000 samples. The clip must come out with kAudioOutputRate / 2
    // frames, so the load resamples while the length stays at 0.5 s.
    WriteWav(assets, "audio/sounds/beep.wav", 24000, audio_test::Sine(440, 0.5f, 0.5f, 24000));
    assets.Write("audio/beep.json", R"({"type": "AudioClip", "file": "audio/sounds/beep.wav"})");
    assets.Write("audio/named.json",
                 R"({"type": "AudioClip", "file": "audio/sounds/beep.wav", "name": "Beep"})");
    engine::Engine engine({assets.path()});
    const auto* clip = engine.GetAssets().Load<engine::AudioClip>("audio/beep.json");
    ASSERT_NE(clip, nullptr);
    // With no name field the clip takes the stem shared by beep.json and beep.wav; the explicit
    // name in named.json wins over it.
    EXPECT_EQ(clip->name, "beep");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frames(), engine::kAudioOutputRate / 2);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(engine.GetAssets().Load<engine::AudioClip>("audio/named.json")->name, "Beep");
}

TEST(AudioClipAsset, BadSoundFilesFailTheLoadWithFileFieldAndReason) {
    TempAssets assets;
    assets.Write("audio/sounds/text.wav", "this is not audio");
    assets.Write("audio/missing.json", R"({"type": "AudioClip", "file": "audio/sounds/nowhere.wav"})");
    assets.Write("audio/notwav.json", R"({"type": "AudioClip", "file": "audio/sounds/text.wav"})");
    assets.Write("audio/nofile.json", R"({"type": "AudioClip"})");
    engine::Engine engine({assets.path()});
    const struct {
        const char* asset;
        const char* reason;
    } cases[] = {
        {"audio/missing.json", "no sound file \"audio/sounds/nowhere.wav\""},
        {"audio/notwav.json", "not a RIFF/WAVE file"},
        {"audio/nofile.json", "needs the path of its WAV file"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the count of one error below cannot include a message
        // from an earlier case.
        engine::LogCapture log;
        EXPECT_EQ(engine.GetAssets().Load<engine::AudioClip>(c.asset), nullptr) << c.asset;
        // The message starts from the asset's own path and blames the field named file, even for
        // nofile.json, where that field is absent.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string(c.asset) + ": field file: "), 1) << c.asset;
        EXPECT_TRUE(log.Contains(c.reason)) << c.asset;
    }
}

TEST(AudioMixer, ExposedParametersSetTheirGroupsInDecibels) {
    auto mixer = engine::AudioMixer::MakeDefault();
    float db = 1;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_EQ(db, 0);
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -6));
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_EQ(db, -6);
    const engine::AudioMixerGroup* music = mixer->FindGroup("Music");
    // Gain is 10^(dB / 20), so -6 dB gives 10^-0.3, about 0.501.
    EXPECT_NEAR(mixer->GroupGain(*music), 0.501f, 1e-3);
    // The master's volume applies to its children.
    mixer->SetFloat("MasterVolume", -6);
    // Gains multiply down the parent chain: Music at -6 dB under Master at -6 dB is 0.501 * 0.501,
    // about 0.251. SFX, itself still at 0 dB, gets only the master's 0.501.
    EXPECT_NEAR(mixer->GroupGain(*music), 0.251f, 1e-3);
    EXPECT_NEAR(mixer->GroupGain(*mixer->FindGroup("SFX")), 0.501f, 1e-3);

    engine::LogCapture log;
    EXPECT_FALSE(mixer->SetFloat("Nope", 0));
    EXPECT_FALSE(mixer->GetFloat("Nope", db));
    // The set and the get both fail, yet exactly one warning naming the parameter is expected from
    // the two calls together.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no exposed parameter \"Nope\""), 1);
}

TEST(AudioMixer, MinusEightyDecibelsOrLessIsSilence) {
    const struct {
        float db, gain;
    } cases[] = {{0, 1}, {-20, 0.1f}, {-79.9f, 1.0116e-4f}, {-80, 0}, {-100, 0}, {6, 1.99526f}, {NAN, 0}};
    // The tolerance of 1e-5 is fine enough to tell the cut-off from the plain formula: -79.9 dB
    // still gives about 1.01e-4, while -80 dB, which the formula alone would turn into 1e-4, must
    // give 0. NAN must give 0 too, so a bad value never reaches the mix as a NaN gain.
    for (const auto& c : cases) EXPECT_NEAR(engine::AudioMixer::DecibelsToGain(c.db), c.gain, 1e-5) << c.db;
}

TEST(AudioMixer, MalformedGroupGraphsFailToLoad) {
    TempAssets assets;
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"type": "AudioMixer", "groups": [{"name": "A", "parent": "B"}]})", "unknown parent \"B\""},
        {R"({"type": "AudioMixer", "groups": [{"name": "A"}, {"name": "A"}]})", "two groups are named \"A\""},
        {R"({"type": "AudioMixer", "groups": [{"name": "A", "parent": "B"}, {"name": "B", "parent": "A"}]})",
         "its own ancestor"},
        {R"({"type": "AudioMixer", "groups": [{"name": "A"}], "exposedParameters": [{"name": "V", "group": "Z"}]})",
         "unknown group \"Z\""},
        {R"({"type": "AudioMixer", "groups": [{"parent": "A"}]})", "has no name"},
    };
    // Numbers the files mixer0.json to mixer4.json, so the cases can share one folder without
    // overwriting each other; each case also gets an engine of its own.
    int i = 0;
    for (const auto& c : cases) {
        std::string file = "mixer" + std::to_string(i++) + ".json";
        assets.Write(file, c.json);
        engine::Engine engine({assets.path()});
        engine::LogCapture log;
        EXPECT_EQ(engine.GetAssets().Load<engine::AudioMixer>(file), nullptr) << c.json;
        EXPECT_TRUE(log.Contains(c.reason)) << c.json;
    }
}

TEST(AudioMixer, SourcesNameTheirGroupAsMixerPathAndGroupName) {
    TempAssets assets;
    assets.Write("audio/mixer.json", kMixer);
    WriteWav(assets, "audio/tone.wav", 48000, audio_test::Sine(440, 0.1f));
    assets.Write("audio/tone.json", R"({"type": "AudioClip", "file": "audio/tone.wav"})");
    assets.Write("good.json", R"({"components": [{"type": "AudioSource", "clip": "audio/tone.json",
        "outputGroup": "audio/mixer.json:SFX", "volume": 0.5, "loop": true}]})");
    assets.Write("nogroup.json",
                 R"({"components": [{"type": "AudioSource", "outputGroup": "audio/mixer.json:Voices"}]})");
    assets.Write("nocolon.json", R"({"components": [{"type": "AudioSource", "outputGroup": "SFX"}]})");
    engine::Engine engine({assets.path()});
    auto* source = engine.GetAssets().LoadTemplate<engine::AudioSource>("good.json");
    ASSERT_NE(source, nullptr);
    auto* mixer = engine.GetAssets().Load<engine::AudioMixer>("audio/mixer.json");
    // Compares pointers, not names: the group the source refers to must belong to the very mixer
    // object that Load returns for the same path, otherwise a volume set on that mixer would not
    // reach the source.
    EXPECT_EQ(source->outputGroup, const_cast<engine::AudioMixer*>(mixer)->FindGroup("SFX"));
    EXPECT_EQ(source->outputGroup->mixer(), mixer);
    EXPECT_EQ(source->clip->name, "tone");
    EXPECT_TRUE(source->loop);
    // Copies keep the group.
    auto* copy = engine.Instantiate(source);
    EXPECT_EQ(copy->outputGroup, source->outputGroup);

    engine::LogCapture log;
    EXPECT_EQ(engine.GetAssets().LoadTemplate("nogroup.json"), nullptr);
    // Counted before nocolon.json is loaded, because that load logs as well. One bad field must
    // give a single message.
    ASSERT_EQ(log.Entries().size(), 1u);
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the template's path.
    EXPECT_EQ(log.Entries()[0].message.rfind("nogroup.json: ", 0), 0u);
    EXPECT_TRUE(log.Contains("field outputGroup: mixer \"audio/mixer.json\" has no group \"Voices\""));
    EXPECT_EQ(engine.GetAssets().LoadTemplate("nocolon.json"), nullptr);
    EXPECT_TRUE(log.Contains("expected a mixer group as \"mixer-path:GroupName\""));
}

}  // namespace
