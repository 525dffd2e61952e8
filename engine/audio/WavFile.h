#pragma once
// Reading and writing WAV files of 16-bit PCM (mono or stereo), and rate conversion.
// Samples are floats in [-1, 1], interleaved by channel.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    int sampleRate = 0;
    int channels = 0;            // 1 or 2
    std::vector<float> samples;  // frames × channels
    int frames() const { return channels ? static_cast<int>(samples.size()) / channels : 0; }
};

namespace WavFile {
// Parses a whole file's bytes. On failure returns false and says why in `error`.
bool Parse(const std::vector<uint8_t>& bytes, WavData& out, std::string& error);
bool Read(const std::filesystem::path& path, WavData& out, std::string& error);
// Writes 16-bit PCM; samples beyond [-1, 1] are clipped.
bool Write(const std::filesystem::path& path, const WavData& data, std::string& error);
std::vector<uint8_t> Encode(const WavData& data);
}  // namespace WavFile

// Converts interleaved samples from one rate to another (4-point Hermite interpolation).
// The result has round(frames × to / from) frames; equal rates return the input as it is.
std::vector<float> Resample(const std::vector<float>& samples, int channels, int fromRate, int toRate);

}  // namespace engine
