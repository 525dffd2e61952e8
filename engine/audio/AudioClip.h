#pragma once
// A sound, held in memory at the mix rate (kAudioOutputRate), mono or stereo.
// As a data asset: {"type": "AudioClip", "file": "audio/sounds/coin.wav", "name": "coin"}.
// `file` is a 16-bit PCM WAV under the assets folder or, for sounds made at build time,
// under the build tree's generated assets folder (same relative path); it is converted
// to the mix rate on load. `name` defaults to the file's stem. Read-only once loaded.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

struct WavData;

class AudioClip final : public Asset {
public:
    std::string file;
    std::string name;

    template <class R>
    static void Reflect(R& r) {
        r.Field("file", &AudioClip::file);
        r.Field("name", &AudioClip::name);
    }
    void OnLoaded(ReadContext& ctx) override;

    // A clip from samples already at the mix rate (interleaved when stereo).
    static std::unique_ptr<AudioClip> FromSamples(std::string name, int channels, std::vector<float> samples);
    // A clip from decoded WAV data at any rate.
    static std::unique_ptr<AudioClip> FromWav(std::string name, const WavData& wav);
    // Reads a WAV file; nullptr with the reason in `error` on failure.
    static std::unique_ptr<AudioClip> Load(const std::filesystem::path& path, std::string& error);

    // Where sounds made at build time live (empty when the build defines none).
    static std::filesystem::path GeneratedAssetsRoot();

    int channels() const { return channels_; }
    int frames() const { return frames_; }
    float length() const;  // seconds
    const std::vector<float>& samples() const { return samples_; }

private:
    void Assign(const WavData& wav);

    int channels_ = 1;
    int frames_ = 0;
    std::vector<float> samples_;
};

}  // namespace engine
