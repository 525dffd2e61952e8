#pragma once
// Where the mix goes: a sound card through SDL, or a silent device that discards it.
// Both are fed by the frame loop with the same amount of audio (the frame's unscaled
// time), so playback timing never depends on which one is open.
#include <memory>
#include <string>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Takes `frames` frames of interleaved stereo at kAudioOutputRate.
    virtual void Submit(const float* samples, int frames) = 0;
    virtual bool IsSilent() const = 0;
    virtual std::string Name() const = 0;

    // An SDL device when hardware output is allowed and one opens (SDL's "dummy" driver
    // counts as none); otherwise a silent device. The reason is logged as info.
    static std::unique_ptr<AudioDevice> Open(bool allowHardware);
    static std::unique_ptr<AudioDevice> OpenSilent();
};

}  // namespace engine
