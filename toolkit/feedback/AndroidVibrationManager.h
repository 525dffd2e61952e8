#pragma once
// AndroidVibrationManager: vibration through the Android vibrator service, reached over
// engine::AndroidBridge. Below API level 26 every request becomes a plain duration
// ("vibrate"(ms) or a pattern); from 26 on it goes through android.os.VibrationEffect.
// Where the bridge is unavailable (off Android) requests go to engine::Haptics if the
// device has haptics, and are otherwise only logged. All state is static, filled on first
// use; ResetForTests() empties it.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/platform/AndroidBridge.h"

namespace Tessel::Vibration {

class AndroidVibrationManager {
public:
    static void CreateOneShot(int64_t milliseconds);
    static void CreateOneShot(int64_t milliseconds, int amplitude);
    static void CreateWaveform(std::span<const int64_t> timings, int repeat);
    static void CreateWaveform(std::span<const int64_t> timings, std::span<const int32_t> amplitudes,
                               int repeat);
    // Calls the static `function` of android.os.VibrationEffect with `args`, then
    // "vibrate" with the effect.
    static void CreateVibrationEffect(std::string_view function, std::span<const engine::JavaValue> args);
    static void OldVibrate(int64_t milliseconds);
    static void OldVibrate(std::span<const int64_t> pattern, int repeat);
    static bool HasVibrator();
    static bool HasAmplituideControl();
    static void Cancel();
    static int getSDKInt();
    static int GetDefaultAmplitude();
    static std::optional<engine::JavaObject> GetVibrationEffectClass();
    static bool IsSupport() { return true; }

    // Forgets the bridge objects and cached answers (a test installs another bridge).
    static void ResetForTests();

private:
    static bool SetUp();  // false when the bridge is unavailable or the vibrator is missing
    static bool Vibrator(std::span<const engine::JavaValue> args);
    static void Fallback(int64_t milliseconds, int amplitude);

    static inline bool setUpDone = false;
    static inline std::optional<engine::JavaObject> enginePlayerClass;
    static inline std::optional<engine::JavaObject> currentActivity;
    static inline std::optional<engine::JavaObject> vibrator;
    static inline std::optional<engine::JavaObject> vibrationEffectClass;
    static inline std::optional<int> defaultAmplitude;
    static inline std::optional<bool> _hasVibrator;
    static inline std::optional<bool> _hasAmplitudeControl;
    static inline std::optional<int> _sdkInt;
    static inline bool loggedUnavailable = false;
};

}  // namespace Tessel::Vibration
