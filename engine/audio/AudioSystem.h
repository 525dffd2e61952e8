#pragma once
// The engine's audio: mixes every playing source in software (through its mixer group,
// volume, pitch and, for positional sources, distance and side from the listener) and
// feeds the device. Each frame, at its start, it mixes exactly the frame's unscaled time
// (at most a second), so sources advance and clips end on the same frames with a sound
// card or with the silent device. A peak limiter keeps the output at or below −1 dBFS
// (kLimiterCeilingDb): overloads are turned down, never clipped. Created on first use through
// Engine::Get<AudioSystem>(). Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AudioDevice;
class AudioListener;
class AudioSource;

class AudioSystem final : public Subsystem {
public:
    static constexpr float kLimiterCeilingDb = -1.0f;
    static constexpr size_t kChannelsCaptured = 2;

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // Process-wide: whether audio systems created from now on may open a sound card.
    // The headless app turns it off; without a card a silent device is used anyway.
    static void SetHardwareOutputAllowed(bool allowed);

    void OnFrameBegin() override;

    // Mixes the next `frames` frames of every playing source into `out` (interleaved
    // stereo, overwritten) and advances the sources. The frame loop calls it; benchmarks
    // and offline renders may call it directly.
    void Mix(float* out, int frames);

    bool IsSilentDevice() const;
    std::string DeviceName() const;
    int PlayingCount() const { return static_cast<int>(voices_.size()); }
    bool HasListener() const { return !listeners_.empty(); }

    // Keeps a copy of everything mixed from now on (interleaved stereo at the mix rate).
    void BeginCapture();
    // Frames (stereo pairs) captured so far.
    size_t CapturedFrames() const { return capture_.size() / kChannelsCaptured; }
    // The audio mixed since BeginCapture; capturing stops.
    std::vector<float> EndCapture();

private:
    friend class AudioSource;
    friend class AudioListener;
    void AddVoice(AudioSource* source);
    void RemoveVoice(AudioSource* source);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    void MixVoice(AudioSource& source, float* out, int frames, bool audible);
    void Limit(float* out, int frames);

    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> voices_;          // playing sources; each unregisters when it stops or dies
    std::vector<AudioSource*> voicesSnapshot_;  // reused by each Mix
    std::vector<AudioListener*> listeners_;
    std::vector<float> block_;
    std::vector<float> capture_;
    double pendingFrames_ = 0;  // fraction of a frame carried to the next one
    float limiterGain_ = 1;
    bool capturing_ = false;
};

}  // namespace engine
