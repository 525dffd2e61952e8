/*
 * Tests use these helpers to put known sound in and measure what comes out. A sine of amplitude A
 * has an RMS of A / sqrt(2), so 0.5 should read about 0.354, and Rms can compare a captured mix
 * with that figure. TempAssets supplies the files for tests that load sounds through the asset
 * system instead.
 */
#pragma once
// Helpers for audio tests: generated clips, level measurement and a scratch assets folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"

namespace audio_test {

inline constexpr float kPi = 3.14159265358979f;

// A mono sine at the mix rate.
inline std::vector<float> Sine(float frequency, float seconds, float amplitude = 0.5f,
                               int rate = engine::kAudioOutputRate) {
    // Rounded, not truncated, so a float product just below a whole number does not lose a sample.
    std::vector<float> s(static_cast<size_t>(std::lround(seconds * rate)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(2 * kPi * frequency * i / rate);
    return s;
}

inline std::unique_ptr<engine::AudioClip> SineClip(const std::string& name, float frequency, float seconds,
                                                   float amplitude = 0.5f) {
    return engine::AudioClip::FromSamples(name, 1, Sine(frequency, seconds, amplitude));
}

// RMS of one channel of interleaved stereo over [from, to) seconds.
inline float Rms(const std::vector<float>& stereo, int channel, double from, double to) {
    size_t a = static_cast<size_t>(from * engine::kAudioOutputRate),
           b = static_cast<size_t>(to * engine::kAudioOutputRate);
    // The window is cut to the frames present, two samples to a frame; an empty window returns 0
    // instead of dividing by zero.
    b = std::min(b, stereo.size() / 2);
    if (b <= a) return 0;
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(stereo[2 * i + channel]) * stereo[2 * i + channel];
    return static_cast<float>(std::sqrt(sum / double(b - a)));
}

// A scratch assets folder for one test, removed afterwards.
class TempAssets {
public:
    // Must be built while a test is running, since current_test_info() is null otherwise. Process
    // id, suite and test name keep tests run in parallel apart, and leftovers under the same name
    // are cleared first.
    TempAssets() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() / ("landbrush-audio-" + std::to_string(::getpid()) +
                                                          "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempAssets() {
        // The error_code form does not throw on a failed removal, which in a destructor would end
        // the process.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    void Write(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories((path_ / file).parent_path());
        std::ofstream(path_ / file, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

}  // namespace audio_test
