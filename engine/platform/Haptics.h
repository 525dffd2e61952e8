#pragma once
// The device's own vibration, where the platform has one outside the Android bridge (a
// desktop's rumble device through SDL). Main thread only.
#include <cstdint>
#include <memory>

namespace engine {

class Haptics {
public:
    // What actually vibrates; tests install their own.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual bool Available() = 0;
        // amplitude 1..255, or -1 for the device's default strength.
        virtual bool Vibrate(int64_t milliseconds, int amplitude) = 0;
        virtual void Cancel() = 0;
    };

    // False where nothing can vibrate (no device); then Vibrate does nothing.
    static bool Available();
    // Returns whether a vibration was started.
    static bool Vibrate(int64_t milliseconds, int amplitude = -1);
    static void Cancel();

    // Replaces the platform's backend (nullptr: back to it). Not owned.
    static void SetBackendForTests(Backend* backend);
};

}  // namespace engine
