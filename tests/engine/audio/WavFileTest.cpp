/*
 * Checks WAV encoding, WAV parsing and resampling against small sample sets built in memory.
 * Several inputs start as the output of Encode and then have bytes patched at fixed offsets before
 * they go to Parse. Those patches rely on the encoder's plain 44-byte header: format chunk size at
 * 16, format fields from 20, data chunk at 36. Parse reports failure through its result and an
 * error text, so refusals are matched by a fragment of that text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "AudioTestSupport.h"
#include "engine/audio/WavFile.h"

namespace {

using engine::WavData;
namespace WavFile = engine::WavFile;

WavData Make(int rate, int channels, std::vector<float> samples) {
    WavData w;
    w.sampleRate = rate;
    w.channels = channels;
    w.samples = std::move(samples);
    return w;
}

TEST(WavFile, MonoAndStereoRoundTripThroughSixteenBitPcm) {
    for (int channels : {1, 2}) {
        std::vector<float> samples = {0.0f, 0.5f, -0.5f, 0.999f, -1.0f, 0.25f, 2.0f, -3.0f};
        std::vector<uint8_t> bytes = WavFile::Encode(Make(22050, channels, samples));
        // Eight samples at two bytes each follow the 44-byte header, 60 bytes in all, whether they
        // form eight mono frames or four stereo ones.
        ASSERT_EQ(bytes.size(), 44u + samples.size() * 2);
        WavData back;
        std::string error;
        ASSERT_TRUE(WavFile::Parse(bytes, back, error)) << error;
        EXPECT_EQ(back.sampleRate, 22050);
        EXPECT_EQ(back.channels, channels);
        EXPECT_EQ(back.frames(), static_cast<int>(samples.size()) / channels);
        // 2.0 and -3.0 lie outside the PCM range and must come back as 1 and -1; the tolerance is
        // two steps of 1/32768.
        for (size_t i = 0; i < samples.size(); ++i)
            EXPECT_NEAR(back.samples[i], std::clamp(samples[i], -1.0f, 1.0f), 1.0 / 16384) << "sample " << i;
    }
}

TEST(WavFile, SkipsUnknownChunksAndReadsExtensiblePcm) {
    std::vector<uint8_t> bytes = WavFile::Encode(Make(48000, 1, {0.5f, -0.5f}));
    // A "LIST" chunk of odd size (padded) between the format and the data.
    std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Byte 36 is where the data chunk begins: 12 bytes of RIFF header, 8 of format chunk header
    // and 16 of format fields.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    WavData back;
    std::string error;
    ASSERT_TRUE(WavFile::Parse(bytes, back, error)) << error;
    EXPECT_EQ(back.frames(), 2);
    EXPECT_NEAR(back.samples[0], 0.5f, 1e-3);

    // WAVE_FORMAT_EXTENSIBLE: a 40-byte format chunk whose sub-format starts with 1 (PCM).
    std::vector<uint8_t> ext = WavFile::Encode(Make(48000, 2, {0.1f, 0.2f}));
    // Sizes are little-endian, so changing the low byte turns a chunk size of 16 into 40, matched
    // by the 24 bytes inserted below.
    ext[16] = 40;
    ext[20] = 0xFE;
    ext[21] = 0xFF;
    std::vector<uint8_t> tail(24, 0);
    tail[0] = 22;  // cbSize
    tail[8] = 1;   // sub-format GUID, first two bytes: PCM
    ext.insert(ext.begin() + 36, tail.begin(), tail.end());
    ASSERT_TRUE(WavFile::Parse(ext, back, error)) << error;
    EXPECT_EQ(back.channels, 2);
}

TEST(WavFile, ReportsWhatItCannotRead) {
    auto withField = [](int offset, uint16_t value) {
        std::vector<uint8_t> b = WavFile::Encode(Make(48000, 1, {0.1f, 0.2f}));
        b[offset] = static_cast<uint8_t>(value);
        b[offset + 1] = static_cast<uint8_t>(value >> 8);
        return b;
    };
    std::vector<uint8_t> noData = WavFile::Encode(Make(48000, 1, {}));
    // With its id overwritten, the data chunk becomes an unknown one, and Parse reaches the end
    // without finding samples.
    std::memcpy(noData.data() + 36, "junk", 4);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE"},
        {"compressed", withField(20, 3), "unsupported encoding 3"},
        {"8-bit", withField(34, 8), "8 bits"},
        {"three channels", withField(22, 3), "3 channels"},
        {"rate zero",
         [&] {
             // The rate takes four bytes and withField clears two, so the upper pair is cleared as
             // well.
             auto b = withField(24, 0);
             b[26] = b[27] = 0;
             return b;
         }(),
         "sample rate"},
        {"no data", noData, "no data chunk"},
    };
    for (const auto& c : cases) {
        WavData out;
        std::string error;
        EXPECT_FALSE(WavFile::Parse(c.bytes, out, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(WavFile, ResamplingKeepsLengthPitchAndLevel) {
    const int from = 22050, to = engine::kAudioOutputRate;
    std::vector<float> tone = audio_test::Sine(1000, 0.5f, 0.5f, from);
    std::vector<float> out = engine::Resample(tone, 1, from, to);
    EXPECT_EQ(out.size(), static_cast<size_t>(std::lround(tone.size() * double(to) / from)));
    int crossings = 0;
    double sum = 0;
    for (size_t i = 1; i < out.size(); ++i) {
        if ((out[i - 1] < 0) != (out[i] < 0)) ++crossings;
        sum += double(out[i]) * out[i];
    }
    EXPECT_NEAR(crossings / 2.0 / 0.5, 1000, 4);  // two crossings per period over 0.5 s
    // A sine's RMS level is its amplitude over the square root of two, here about 0.354.
    EXPECT_NEAR(std::sqrt(sum / out.size()), 0.5 / std::sqrt(2.0), 0.005);
    // Stereo channels stay apart.
    std::vector<float> stereo = {1, -1, 1, -1, 1, -1, 1, -1};
    // The left channel is all 1 and the right all -1, so mixing them would pull the magnitudes
    // below 1.
    for (float v : engine::Resample(stereo, 2, 24000, 48000)) EXPECT_NEAR(std::abs(v), 1.0f, 1e-5);
}

}  // namespace
