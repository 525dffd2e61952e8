/*
 * Turns WAV data or raw samples into a clip at the mix rate. FromSamples wraps its input as
 * WavData and calls FromWav, Load reads a file and calls FromWav too, and OnLoaded fills an
 * existing asset in place. All of these end in Assign, the one place that sets the channels,
 * samples and frame count, so the three stay consistent.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/WavFile.h"
#include "engine/core/InstallLayout.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ReadContext.h"

namespace engine {

ENGINE_REGISTER_TYPE(AudioClip);

std::filesystem::path AudioClip::GeneratedAssetsRoot() { return InstallLayout::GeneratedAssetsRoot(); }

// Frames count once for all channels, so 24000 frames last 0.5 seconds in mono and in stereo.
float AudioClip::length() const { return static_cast<float>(frames_) / kAudioOutputRate; }

void AudioClip::Assign(const WavData& wav) {
    channels_ = wav.channels;
    samples_ = Resample(wav.samples, wav.channels, wav.sampleRate, kAudioOutputRate);
    // Derived from the resampled data, not the source: 96000 stereo samples give 48000 frames.
    // Zero channels give zero frames instead of a division by zero.
    frames_ = channels_ ? static_cast<int>(samples_.size()) / channels_ : 0;
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels,
                                                  std::vector<float> samples) {
    WavData wav;
    wav.sampleRate = kAudioOutputRate;
    // Any count other than 2 is taken as mono; the samples themselves are not mixed down.
    wav.channels = channels == 2 ? 2 : 1;
    wav.samples = std::move(samples);
    return FromWav(std::move(name), wav);
}

std::unique_ptr<AudioClip> AudioClip::FromWav(std::string name, const WavData& wav) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::move(name);
    clip->Assign(wav);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path, std::string& error) {
    WavData wav;
    if (!WavFile::Read(path, wav, error)) return nullptr;
    auto clip = FromWav(path.stem().string(), wav);
    // Holds the path as the caller gave it, whereas a clip loaded as an asset keeps its relative
    // one.
    clip->file = path.string();
    return clip;
}

void AudioClip::OnLoaded(ReadContext& ctx) {
    FieldScope scope(ctx, "file");
    if (file.empty()) {
        ctx.Error("a clip needs the path of its WAV file");
        return;
    }
    // Authored files win over generated ones of the same path.
    std::vector<std::filesystem::path> candidates;
    if (ctx.assets) candidates.push_back(ctx.assets->FullPath(file));
    if (!GeneratedAssetsRoot().empty()) candidates.push_back(GeneratedAssetsRoot() / file);
    // The error_code overload of exists does not throw; a path that cannot be checked is passed
    // over like an absent one.
    std::error_code ec;
    for (const auto& path : candidates) {
        if (!std::filesystem::exists(path, ec)) continue;
        WavData wav;
        std::string error;
        // A file that exists but cannot be read ends the search. Falling through to the generated
        // candidate would hide the broken authored file.
        if (!WavFile::Read(path, wav, error)) {
            ctx.Error(path.string() + ": " + error);
            return;
        }
        Assign(wav);
        if (name.empty()) name = std::filesystem::path(file).stem().string();
        return;
    }
    std::string looked;
    for (const auto& path : candidates) looked += (looked.empty() ? "" : ", ") + path.parent_path().string();
    ctx.Error("no sound file \"" + file + "\" (looked in " + (looked.empty() ? "nowhere" : looked) + ")");
}

}  // namespace engine
