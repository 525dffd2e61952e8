// The sound of a played level: the bot plays the first level of the shipped scene while the
// audio system's mix is captured (the device is the silent one) and written as a WAV. The
// music is heard from the start, the stroke loop while the bot paints, the win sound after
// the win, nothing passes −1 dBFS, and the sound toggle silences everything at once and
// stays off in the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/input/Player.h"
#include "game/support/ShellScene.h"
#include "toolkit/feedback/AudioManager.h"

namespace {

using shell_testing::ShellTest;

constexpr long kMaxFrames = 20000;
constexpr float kCeiling = 0.891251f;  // −1 dBFS

struct Stretch {
    size_t begin = 0, end = 0;  // frames of the mix
};

// Root mean square of both sides over a stretch; with `edges`, of the difference between
// neighbouring samples, which weighs the high, noisy part of the sound (the brush's hiss)
// far above the tonal music.
float Rms(const std::vector<float>& mix, Stretch s, bool edges = false) {
    double sum = 0;
    size_t n = 0;
    for (size_t f = std::max<size_t>(s.begin, 1); f < s.end && 2 * f + 1 < mix.size(); ++f)
        for (int c = 0; c < 2; ++c) {
            const float v = edges ? mix[2 * f + c] - mix[2 * (f - 1) + c] : mix[2 * f + c];
            sum += double(v) * v;
            ++n;
        }
    return n ? float(std::sqrt(sum / double(n))) : 0.0f;
}

float Peak(const std::vector<float>& mix, Stretch s) {
    float peak = 0;
    for (size_t i = 2 * s.begin; i < 2 * s.end && i < mix.size(); ++i)
        peak = std::max(peak, std::abs(mix[i]));
    return peak;
}

class PlayedMix : public ShellTest {};

TEST_F(PlayedMix, MusicStrokeLoopAndWinAreHeardNothingClipsAndTheToggleSilencesAll) {
    AutoplayBot* bot = nullptr;
    StartScene([&] {
        bot = GameScene::AddAutoplayBot(GetEngine(), *app, 1);
        GetEngine().Get<engine::AudioSystem>().BeginCapture();
    });
    ASSERT_NE(bot, nullptr);
    engine::AudioSystem& audio = GetEngine().Get<engine::AudioSystem>();

    // Per frame: where the mix stood and whether a stroke was on.
    std::vector<Stretch> strokes;
    size_t firstStroke = 0;
    bool stroking = false;
    for (long i = 0; i < kMaxFrames && !bot->Finished(); ++i) {
        const Player* player =
            Core().CurrentPlayer() ? Core().CurrentPlayer()->GetComponent<Player>() : nullptr;
        const bool now = player && player->currentInput() != Player::CurrentInput::None;
        if (now && !stroking) {
            strokes.push_back({audio.CapturedFrames(), 0});
            if (!firstStroke) firstStroke = audio.CapturedFrames();
        }
        if (!now && stroking) strokes.back().end = audio.CapturedFrames();
        stroking = now;
        GetEngine().Tick();
    }
    ASSERT_TRUE(bot->Finished());
    ASSERT_TRUE(bot->results[0].won) << bot->results[0].Describe();
    ASSERT_FALSE(strokes.empty());
    ASSERT_GT(strokes.front().end, strokes.front().begin);
    const size_t won = audio.CapturedFrames();
    const size_t second = engine::kAudioOutputRate;
    GetEngine().RunFrames(150);  // 2.5 s: the win sound and the menu music
    const size_t toggled = audio.CapturedFrames();
    AppSettings::Instance()->SetAudioEnabled(false);
    GetEngine().RunFrames(2);  // the next block ramps down to nothing
    const size_t silent = audio.CapturedFrames();
    GetEngine().RunFrames(60);
    const std::vector<float> mix = audio.EndCapture();

    const std::filesystem::path wavPath =
        std::filesystem::temp_directory_path() / "landbrush-played-level.wav";
    engine::WavData wav;
    wav.sampleRate = engine::kAudioOutputRate;
    wav.channels = 2;
    wav.samples = mix;
    std::string error;
    ASSERT_TRUE(engine::WavFile::Write(wavPath, wav, error)) << error;
    engine::WavData back;
    ASSERT_TRUE(engine::WavFile::Read(wavPath, back, error)) << error;
    EXPECT_EQ(back.samples.size(), mix.size());

    // The music before the bot's first stroke.
    const Stretch music{second / 10, firstStroke};
    ASSERT_GT(music.end, music.begin + second / 4);
    EXPECT_GT(Rms(mix, music), 0.02f);
    // The brush's hiss in every stroke, well above the music's alone.
    const float musicEdges = Rms(mix, music, true);
    for (const Stretch& s : strokes)
        EXPECT_GT(Rms(mix, {s.begin + second / 10, s.end}, true), 2 * musicEdges)
            << "stroke from " << s.begin << " to " << s.end;
    // The win sound: the second after the win is louder than the second before it.
    EXPECT_GT(Rms(mix, {won, won + second}), 1.5f * Rms(mix, {won - second, won}));
    EXPECT_LE(Peak(mix, {0, toggled}), kCeiling);
    EXPECT_GT(Peak(mix, {toggled - second / 2, toggled}), 0.01f);  // still sounding when turned off
    EXPECT_EQ(Peak(mix, {silent, mix.size() / 2}), 0.0f);
    std::printf("played level's mix: %s (%.1f s)\n", wavPath.c_str(), double(mix.size()) / 2 / second);
}

TEST_F(PlayedMix, TheSoundToggleIsKeptAcrossARestart) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    AppSettings::Instance()->SetAudioEnabled(false);
    ASSERT_NO_FATAL_FAILURE(StartScene());
    EXPECT_FALSE(AppSettings::Instance()->AudioEnabled());
    const auto* mixer = GetEngine().GetAssets().Load<engine::AudioMixer>("audio/mixer.json");
    ASSERT_NE(mixer, nullptr);
    for (const char* parameter : {"MusicVolume", "SFXVolume"}) {
        float db = 0;
        EXPECT_TRUE(mixer->GetFloat(parameter, db));
        EXPECT_EQ(db, Tessel::AudioManager::kDisabledDb) << parameter;
    }
    // Two seconds of play, music and all, are silent; turned on again, the next run is heard.
    for (bool enabled : {false, true}) {
        engine::AudioSystem& audio = GetEngine().Get<engine::AudioSystem>();
        audio.BeginCapture();
        app->Go();
        GetEngine().RunFrames(120);
        const std::vector<float> mix = audio.EndCapture();
        ASSERT_FALSE(mix.empty());
        if (enabled)
            EXPECT_GT(Peak(mix, {0, mix.size() / 2}), 0.01f);
        else
            EXPECT_EQ(Peak(mix, {0, mix.size() / 2}), 0.0f);
        if (!enabled) {
            AppSettings::Instance()->SetAudioEnabled(true);
            ASSERT_NO_FATAL_FAILURE(StartScene());
        }
    }
}

}  // namespace
