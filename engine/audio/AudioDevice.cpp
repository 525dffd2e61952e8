#include "engine/audio/AudioDevice.h"

#include <cstring>
#include <vector>

#include <SDL.h>

#include "engine/audio/AudioFormat.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class SilentAudioDevice final : public AudioDevice {
public:
    void Submit(const float*, int) override {}
    bool IsSilent() const override { return true; }
    std::string Name() const override { return "silent"; }
};

// Fed from the main thread through SDL's queue, so no audio callback shares our state.
class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice(SDL_AudioDeviceID id, std::string driver) : id_(id), driver_(std::move(driver)) {}
    ~SdlAudioDevice() override {
        SDL_CloseAudioDevice(id_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void Submit(const float* samples, int frames) override {
        const Uint32 frameBytes = sizeof(float) * kAudioOutputChannels;
        Uint32 queued = SDL_GetQueuedAudioSize(id_);
        // Frames that come faster than real time (a headless run on a machine with a card)
        // would grow the queue without end: beyond the cap the mix is dropped.
        if (queued > kMaxQueuedFrames * frameBytes) return;
        // After an underrun (start-up, a long frame) a short lead of silence absorbs the
        // jitter between frame times and the card's clock.
        if (queued < kLeadFrames * frameBytes) {
            std::vector<float> lead(static_cast<size_t>(kLeadFrames) * kAudioOutputChannels, 0.0f);
            SDL_QueueAudio(id_, lead.data(), kLeadFrames * frameBytes);
        }
        SDL_QueueAudio(id_, samples, static_cast<Uint32>(frames) * frameBytes);
    }
    bool IsSilent() const override { return false; }
    std::string Name() const override { return "SDL " + driver_; }

private:
    static constexpr Uint32 kLeadFrames = kAudioOutputRate / 25;      // 40 ms
    static constexpr Uint32 kMaxQueuedFrames = kAudioOutputRate / 4;  // 250 ms
    SDL_AudioDeviceID id_;
    std::string driver_;
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::OpenSilent() { return std::make_unique<SilentAudioDevice>(); }

std::unique_ptr<AudioDevice> AudioDevice::Open(bool allowHardware) {
    if (!allowHardware) {
        Log::Info("Audio: hardware output is off; mixing into a silent device");
        return OpenSilent();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Audio: SDL audio did not start (") + SDL_GetError() +
                  "); mixing into a silent device");
        return OpenSilent();
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Log::Info("Audio: no sound card driver; mixing into a silent device");
        return OpenSilent();
    }
    SDL_AudioSpec want{};
    want.freq = kAudioOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = kAudioOutputChannels;
    want.samples = 1024;
    // No allowed changes: SDL converts to whatever the card wants.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (id == 0) {
        Log::Info(std::string("Audio: no device opened (") + SDL_GetError() +
                  "); mixing into a silent device");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return OpenSilent();
    }
    SDL_PauseAudioDevice(id, 0);
    return std::make_unique<SdlAudioDevice>(id, driver);
}

}  // namespace engine
