/*
 * Runs the input through the WAV reader, the resampler and the encoder in turn, and returns at the
 * first broken promise. Later steps lean on earlier ones: the divisions by the channel count and
 * the sample-by-sample comparison are sound only because the counts were checked before.
 */
#include <cmath>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/WavFile.h"
#include "fuzz/Checks.h"

namespace fuzzchecks {

std::string CheckWav(Bytes input) {
    engine::WavData wav;
    std::string error;
    if (!engine::WavFile::Parse(std::vector<uint8_t>(input.begin(), input.end()), wav, error))
        return error.empty() ? "a WAV file was refused without a reason" : "";
    if (wav.channels != 1 && wav.channels != 2)
        return "a WAV file read with " + std::to_string(wav.channels) + " channels";
    if (wav.samples.size() % size_t(wav.channels) != 0) return "a WAV file read with a partial frame";
    // The range test is negated so that a NaN, which fails both comparisons, is reported too.
    for (float s : wav.samples)
        if (!(s >= -1 && s <= 1)) return "a sample outside -1 to 1 was read";

    // As a clip loads it: at the mix rate.
    const std::vector<float> mixed =
        engine::Resample(wav.samples, wav.channels, wav.sampleRate, engine::kAudioOutputRate);
    // For example, 1000 frames at half the mix rate should give about 2000; one frame either way
    // is allowed for rounding.
    const double expected = std::round(double(wav.frames()) * engine::kAudioOutputRate / wav.sampleRate);
    if (wav.frames() > 0 && std::fabs(double(mixed.size() / size_t(wav.channels)) - expected) > 1)
        return "resampling gave " + std::to_string(mixed.size() / size_t(wav.channels)) +
               " frames, not about " + std::to_string(expected);

    // Encoded and parsed again, the sound is the same to 16 bits.
    engine::WavData again;
    if (!engine::WavFile::Parse(engine::WavFile::Encode(wav), again, error))
        return "an encoded WAV does not parse: " + error;
    if (again.channels != wav.channels || again.sampleRate != wav.sampleRate ||
        again.samples.size() != wav.samples.size())
        return "the format changed in an encode and a parse";
    // A difference of one 16-bit step (1/32768) passes, two steps fail.
    for (size_t i = 0; i < wav.samples.size(); ++i)
        if (std::fabs(again.samples[i] - wav.samples[i]) > 1.5f / 32768)
            return "a sample changed in an encode and a parse";
    return "";
}

}  // namespace fuzzchecks
