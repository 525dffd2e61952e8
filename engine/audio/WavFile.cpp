/*
 * Turns RIFF/WAVE bytes into interleaved float samples and back, and changes sample rates. Read
 * loads a file and hands its bytes to Parse, which walks the chunks to find format and data, then
 * checks the format, and fills the output only after every check has passed, so a failed parse
 * leaves it as it was. Write checks the channel count and stores what Encode builds. Resample
 * works on bare sample vectors and is independent of the file format.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/FileSystem.h"

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Built from single bytes by shifts, so little-endian files read the same on any host and p needs
// no alignment.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

bool WavFile::Parse(const std::vector<uint8_t>& bytes, WavData& out, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    const uint8_t* fmt = nullptr;
    uint32_t fmtSize = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // Each turn needs a whole 8-byte chunk header; fewer bytes than that at the end are ignored.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        uint32_t size = U32(chunk + 4);
        size_t available = bytes.size() - (pos + 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // A format chunk cut short ends the walk; unless an earlier one was found, the parse
            // then fails below.
            if (size > available) break;
            fmt = chunk + 8;
            fmtSize = size;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Writers that stream sometimes leave the size too large: take what is there.
            data = chunk + 8;
            dataSize = std::min<size_t>(size, available);
            // If the data came first, the walk goes on to look for the format behind it.
            if (fmt) break;
        }
        // A chunk of size 5 moves on by 8 + 5 + 1 = 14 bytes.
        pos += 8 + static_cast<size_t>(size) + (size & 1);  // chunks are padded to even sizes
    }
    if (!fmt || fmtSize < 16) {
        error = "no format chunk";
        return false;
    }
    if (!data) {
        error = "no data chunk";
        return false;
    }
    uint16_t format = U16(fmt);
    // The sub-format starts at byte 24, so its two bytes need a chunk of at least 26.
    if (format == kFormatExtensible && fmtSize >= 26)
        format = U16(fmt + 24);  // the sub-format's first two bytes
    uint16_t channels = U16(fmt + 2);
    uint32_t rate = U32(fmt + 4);
    uint16_t bits = U16(fmt + 14);
    if (format != kFormatPcm) {
        error = "unsupported encoding " + std::to_string(format) + " (only PCM is read)";
        return false;
    }
    if (bits != 16) {
        error = "unsupported sample size of " + std::to_string(bits) + " bits (only 16-bit PCM is read)";
        return false;
    }
    if (channels != 1 && channels != 2) {
        error = std::to_string(channels) + " channels (only mono and stereo are read)";
        return false;
    }
    if (rate < 1000 || rate > 384000) {
        error = "implausible sample rate " + std::to_string(rate);
        return false;
    }
    // An incomplete last frame is dropped: 10 bytes of stereo give 10 / 4 = 2 frames, and 2 bytes
    // are left over.
    size_t frames = dataSize / (2u * channels);
    out.sampleRate = static_cast<int>(rate);
    out.channels = channels;
    out.samples.resize(frames * channels);
    // -32768 becomes exactly -1, and 32767 ends just below 1.
    for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<int16_t>(U16(data + 2 * i)) / 32768.0f;
    return true;
}

bool WavFile::Read(const std::filesystem::path& path, WavData& out, std::string& error) {
    std::string text;
    if (FileStatus status = FileSystem::ReadAllText(path, text); !status) {
        error = status.error;
        return false;
    }
    return Parse(std::vector<uint8_t>(text.begin(), text.end()), out, error);
}

std::vector<uint8_t> WavFile::Encode(const WavData& data) {
    const uint32_t dataBytes = static_cast<uint32_t>(data.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 make 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, static_cast<uint32_t>(data.channels));
    Put32(out, static_cast<uint32_t>(data.sampleRate));
    Put32(out, static_cast<uint32_t>(data.sampleRate * data.channels * 2));
    Put16(out, static_cast<uint32_t>(data.channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : data.samples) {
        // A NaN would pass through the clamp and give lround nothing usable, so non-finite samples
        // become silence. The scale of 32767 keeps 1.0 within 16 bits; -1.0 becomes -32767.
        float c = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

bool WavFile::Write(const std::filesystem::path& path, const WavData& data, std::string& error) {
    // Encode takes the channel count as it comes, so it is checked here, before an existing file
    // is truncated.
    if (data.channels != 1 && data.channels != 2) {
        error = "only mono and stereo are written";
        return false;
    }
    std::vector<uint8_t> bytes = Encode(data);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::vector<float> Resample(const std::vector<float>& samples, int channels, int fromRate, int toRate) {
    if (fromRate == toRate || channels <= 0 || samples.empty()) return samples;
    const long inFrames = static_cast<long>(samples.size()) / channels;
    const long outFrames = std::lround(static_cast<double>(inFrames) * toRate / fromRate);
    std::vector<float> out(static_cast<size_t>(outFrames) * channels);
    // Input frames per output frame. From 22050 to 44100 the step is 0.5: output frame 3 lies at x
    // = 1.5, so k = 1 and t = 0.5, halfway between input frames 1 and 2.
    const double step = static_cast<double>(fromRate) / toRate;
    // Beyond either end the first or last frame repeats, so the curve has its four points there
    // too.
    auto at = [&](long frame, int c) {
        frame = std::clamp(frame, 0L, inFrames - 1);
        return samples[static_cast<size_t>(frame) * channels + c];
    };
    for (long i = 0; i < outFrames; ++i) {
        double x = i * step;
        long k = static_cast<long>(x);
        float t = static_cast<float>(x - k);
        for (int c = 0; c < channels; ++c) {
            float y0 = at(k - 1, c), y1 = at(k, c), y2 = at(k + 1, c), y3 = at(k + 2, c);
            // Catmull-Rom: smooth through the neighbours, exact at the input samples.
            float a = -0.5f * y0 + 1.5f * y1 - 1.5f * y2 + 0.5f * y3;
            float b = y0 - 2.5f * y1 + 2.0f * y2 - 0.5f * y3;
            float d = -0.5f * y0 + 0.5f * y2;
            out[static_cast<size_t>(i) * channels + c] = ((a * t + b) * t + d) * t + y1;
        }
    }
    return out;
}

}  // namespace engine
