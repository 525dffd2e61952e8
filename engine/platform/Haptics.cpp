/*
 * Plays rumble through SDL behind the static Haptics functions, each of which asks Current for the
 * installed override or one shared SdlHaptics. That object opens its device lazily: Available and
 * Vibrate go through Open, which searches once and remembers the outcome, while Cancel only
 * touches a device already open.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The first haptic device SDL finds, opened on first use. Desktops rarely have one.
class SdlHaptics final : public Haptics::Backend {
public:
    ~SdlHaptics() override {
        // The device must close before its subsystem quits. The two are tracked apart because the
        // subsystem can start without a usable device being found.
        if (device_) SDL_HapticClose(device_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    bool Available() override { return Open(); }
    bool Vibrate(int64_t milliseconds, int amplitude) override {
        if (!Open() || milliseconds <= 0) return false;
        // The default strength is a firm but not full rumble.
        float strength = amplitude < 0 ? 0.75f : std::clamp(amplitude, 1, 255) / 255.0f;
        // The cap of one minute also keeps the 64-bit value within Uint32: 90000 becomes 60000.
        auto length = static_cast<Uint32>(std::min<int64_t>(milliseconds, 60000));
        if (SDL_HapticRumblePlay(device_, strength, length) != 0) {
            Log::Warning(std::string("Haptics: rumble failed: ") + SDL_GetError());
            return false;
        }
        return true;
    }
    void Cancel() override {
        if (device_) SDL_HapticRumbleStop(device_);
    }

private:
    bool Open() {
        if (tried_) return device_ != nullptr;
        // Set before the attempt, so a failed search is not repeated on each call.
        tried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
        initialised_ = true;
        for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
            SDL_Haptic* h = SDL_HapticOpen(i);
            if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
                device_ = h;
            else if (h)
                SDL_HapticClose(h);
        }
        return device_ != nullptr;
    }
    SDL_Haptic* device_ = nullptr;
    bool tried_ = false;
    bool initialised_ = false;
};

Haptics::Backend*& Override() {
    static Haptics::Backend* backend = nullptr;
    return backend;
}

Haptics::Backend& Current() {
    if (Override()) return *Override();
    static SdlHaptics sdl;
    return sdl;
}
}  // namespace

bool Haptics::Available() { return Current().Available(); }
bool Haptics::Vibrate(int64_t milliseconds, int amplitude) {
    return Current().Vibrate(milliseconds, amplitude);
}
void Haptics::Cancel() { Current().Cancel(); }
void Haptics::SetBackendForTests(Backend* backend) { Override() = backend; }

}  // namespace engine
