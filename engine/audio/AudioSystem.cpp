#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

std::atomic<bool> g_hardwareAllowed{true};

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8.0f;
constexpr int kMaxFramesPerTick = kAudioOutputRate;
constexpr size_t kVoicesReserved = 128;  // a frame longer than a second mixes only one
// The limiter's ceiling (−1 dBFS) and its recovery: the gain climbs back towards 1 with a
// time constant of a quarter of a second once the overload has passed.
constexpr float kLimiterCeiling = 0.8912f;  // a hair under, so that rounding never passes it
const float kLimiterRecovery = 1.0f - std::exp(-1.0f / (0.25f * kAudioOutputRate));

struct StereoGain {
    float left, right;
};

// Inverse-distance attenuation (full within minDistance, fixed beyond maxDistance) and a
// balance by the side of the listener the source is on.
StereoGain SpatialGain(const AudioSource& source, const Transform& listener) {
    glm::vec3 offset = source.transform()->position() - listener.position();
    float distance = glm::length(offset);
    float nearest = std::max(source.minDistance, 1e-3f);
    float farthest = std::max(source.maxDistance, nearest);
    float attenuation = nearest / std::clamp(distance, nearest, farthest);
    float side = distance > 1e-4f ? glm::dot(offset / distance, listener.right()) : 0.0f;
    return {attenuation * std::min(1.0f, 1.0f - side), attenuation * std::min(1.0f, 1.0f + side)};
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : Subsystem(engine), device_(AudioDevice::Open(g_hardwareAllowed)) {
    // Room for a burst of sounds (a whole file of runners joining at once) before the
    // voice lists grow.
    voices_.reserve(kVoicesReserved);
    voicesSnapshot_.reserve(kVoicesReserved);
    // The longest block a frame mixes, so that a long frame grows nothing either.
    block_.reserve(static_cast<size_t>(kMaxFramesPerTick) * kAudioOutputChannels);
}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : voices_) s->system_ = nullptr;
}

void AudioSystem::SetHardwareOutputAllowed(bool allowed) { g_hardwareAllowed = allowed; }

bool AudioSystem::IsSilentDevice() const { return device_->IsSilent(); }
std::string AudioSystem::DeviceName() const { return device_->Name(); }

void AudioSystem::AddVoice(AudioSource* source) {
    if (source->system_) return;
    source->system_ = this;
    voices_.push_back(source);
}

void AudioSystem::RemoveVoice(AudioSource* source) {
    source->system_ = nullptr;
    std::erase(voices_, source);
}

void AudioSystem::AddListener(AudioListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void AudioSystem::RemoveListener(AudioListener* listener) { std::erase(listeners_, listener); }

void AudioSystem::OnFrameBegin() {
    pendingFrames_ += static_cast<double>(engine_.Time().unscaledDeltaTime) * kAudioOutputRate;
    int frames = static_cast<int>(pendingFrames_);
    pendingFrames_ -= frames;
    frames = std::min(frames, kMaxFramesPerTick);
    if (frames <= 0) return;
    block_.resize(static_cast<size_t>(frames) * kAudioOutputChannels);
    Mix(block_.data(), frames);
    device_->Submit(block_.data(), frames);
}

void AudioSystem::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * kAudioOutputChannels, 0.0f);
    const bool audible = !listeners_.empty();
    // A voice that ends leaves the list during the pass: walk a snapshot (kept between
    // calls, so that a steady mix allocates nothing).
    voicesSnapshot_.assign(voices_.begin(), voices_.end());
    for (AudioSource* source : voicesSnapshot_) MixVoice(*source, out, frames, audible);
    Limit(out, frames);
    if (capturing_)
        capture_.insert(capture_.end(), out, out + static_cast<size_t>(frames) * kAudioOutputChannels);
}

void AudioSystem::Limit(float* out, int frames) {
    // The gain drops at once to what keeps the loudest side of a frame at the ceiling, so
    // nothing ever passes it; it then recovers smoothly. A mix that stays below the ceiling
    // passes untouched.
    float gain = limiterGain_;
    for (int i = 0; i < frames; ++i) {
        float& left = out[2 * i];
        float& right = out[2 * i + 1];
        gain += (1.0f - gain) * kLimiterRecovery;
        const float peak = std::max(std::abs(left), std::abs(right));
        if (!std::isfinite(peak)) {
            left = right = 0;
            continue;
        }
        if (peak * gain > kLimiterCeiling) gain = kLimiterCeiling / peak;
        left *= gain;
        right *= gain;
    }
    limiterGain_ = gain;
}

void AudioSystem::MixVoice(AudioSource& source, float* out, int frames, bool audible) {
    const AudioClip* clip = source.clip;
    if (!clip || clip->frames() == 0) {
        source.Stop();
        return;
    }
    float gain = std::clamp(source.volume, 0.0f, 1.0f);
    if (const AudioMixerGroup* group = source.outputGroup)
        gain *=
            group->mixer() ? group->mixer()->GroupGain(*group) : AudioMixer::DecibelsToGain(group->volume);
    if (!audible || !std::isfinite(gain)) gain = 0;
    StereoGain target{gain, gain};
    float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    if (blend > 0 && !listeners_.empty()) {
        StereoGain spatial = SpatialGain(source, *listeners_.front()->transform());
        target.left *= 1 + blend * (spatial.left - 1);
        target.right *= 1 + blend * (spatial.right - 1);
    }
    // Gain changes (fades, mutes) ramp over the block instead of jumping, which would click.
    StereoGain start = source.fresh_ ? target : StereoGain{source.gainLeft_, source.gainRight_};
    source.fresh_ = false;
    source.gainLeft_ = target.left;
    source.gainRight_ = target.right;

    const float* samples = clip->samples().data();
    const int channels = clip->channels();
    const int length = clip->frames();
    const double step = std::clamp(std::isfinite(source.pitch) ? source.pitch : 1.0f, kMinPitch, kMaxPitch);
    const bool loop = source.loop;
    double position = source.position_;
    const float rampStep = 1.0f / static_cast<float>(frames);
    int i = 0;
    for (; i < frames; ++i) {
        if (position >= length) {
            if (!loop) break;
            position = std::fmod(position, static_cast<double>(length));
        }
        const int k = static_cast<int>(position);
        const float t = static_cast<float>(position - k);
        const int next = k + 1 < length ? k + 1 : (loop ? 0 : k);
        const float* a = samples + static_cast<size_t>(k) * channels;
        const float* b = samples + static_cast<size_t>(next) * channels;
        const float left = a[0] + t * (b[0] - a[0]);
        const float right = channels == 2 ? a[1] + t * (b[1] - a[1]) : left;
        const float r = i * rampStep;
        out[2 * i] += left * (start.left + r * (target.left - start.left));
        out[2 * i + 1] += right * (start.right + r * (target.right - start.right));
        position += step;
    }
    if (loop && position >= length) position = std::fmod(position, static_cast<double>(length));
    source.position_ = position;
    if (!loop && position >= length) source.Stop();
}

void AudioSystem::BeginCapture() {
    capture_.clear();
    capturing_ = true;
}

std::vector<float> AudioSystem::EndCapture() {
    capturing_ = false;
    return std::move(capture_);
}

}  // namespace engine
