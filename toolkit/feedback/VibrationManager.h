#pragma once
// VibrationManager: three strengths of haptic feedback through one static call. Within
// MinDelay seconds of unscaled time after a vibration, a request of the same or a lower
// strength is dropped; a stronger one always goes through. All state is static and lives
// for the whole run (the phone has one vibrator); Vibrate reads the unscaled clock of the
// engine that asks.
#include <cstdint>
#include <string_view>

namespace engine {
class Engine;
}

namespace Tessel::Vibration {

class VibrationManager {
public:
    // Stored as integers; the order is the priority.
    enum class VibrationType : int32_t { SMALL = 0, MEDIUM = 1, BIG = 2 };

    static void Vibrate(const engine::Engine& engine, VibrationType type);
    static std::string_view TypeName(VibrationType type);

    static bool Enabled;
    static float MinDelay;             // seconds of unscaled time
    static int64_t AndroidSmallLen;    // ms
    static int AndroidSmallAmplitude;  // 1..255
    static int64_t AndroidMediumLen;
    static int AndroidMediumAmplitude;
    static int64_t AndroidBigLen;
    static int AndroidBigAmplitude;  // -1: the platform's default amplitude
    static bool LogEnabled;

    static float lastVibrationFrameTime;  // unscaled time of the last vibration, -1 before any
    static VibrationType lastVibrationType;

    // Puts every field back to its default (tests, and a fresh start of the service).
    static void ResetToDefaults();
};

}  // namespace Tessel::Vibration
