#include "toolkit/feedback/VibrationManager.h"

#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "toolkit/feedback/AndroidVibrationManager.h"

namespace Tessel::Vibration {

bool VibrationManager::Enabled = true;
float VibrationManager::MinDelay = 0.1f;
int64_t VibrationManager::AndroidSmallLen = 25;
int VibrationManager::AndroidSmallAmplitude = 64;
int64_t VibrationManager::AndroidMediumLen = 100;
int VibrationManager::AndroidMediumAmplitude = 128;
int64_t VibrationManager::AndroidBigLen = 300;
int VibrationManager::AndroidBigAmplitude = -1;
bool VibrationManager::LogEnabled = true;
float VibrationManager::lastVibrationFrameTime = -1;
VibrationManager::VibrationType VibrationManager::lastVibrationType = VibrationType::SMALL;

namespace {
// The shortest text that reads back as the same float ("0.05", not "0.050000").
std::string ShortestText(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}
}  // namespace

std::string_view VibrationManager::TypeName(VibrationType type) {
    switch (type) {
        case VibrationType::SMALL:
            return "SMALL";
        case VibrationType::MEDIUM:
            return "MEDIUM";
        case VibrationType::BIG:
            return "BIG";
    }
    return "UNKNOWN";
}

void VibrationManager::Vibrate(const engine::Engine& engine, VibrationType type) {
    if (!Enabled) {
        if (LogEnabled) engine::Log::Info("Vibration disabled");
        return;
    }
    // Unscaled time: while a gate freezes the game (time scale 0) the game clock stands
    // still, and every request after the first would fall inside the window for good.
    const float now = static_cast<float>(engine.Time().unscaledTime);
    const float elapsed = now - lastVibrationFrameTime;
    // A negative elapsed time means the clock started again (a new engine): the window of
    // the old clock no longer applies.
    if (elapsed >= 0 && elapsed < MinDelay && lastVibrationType >= type) {
        if (LogEnabled)
            engine::Log::Info("Vibration ignored (lower or equal type " + std::string(TypeName(type)) +
                              " / " + std::string(TypeName(lastVibrationType)) + " and delay not done " +
                              ShortestText(elapsed) + ") ");
        return;
    }
    lastVibrationFrameTime = now;
    lastVibrationType = type;
    switch (type) {
        case VibrationType::SMALL:
            AndroidVibrationManager::CreateOneShot(AndroidSmallLen, AndroidSmallAmplitude);
            break;
        case VibrationType::MEDIUM:
            AndroidVibrationManager::CreateOneShot(AndroidMediumLen, AndroidMediumAmplitude);
            break;
        case VibrationType::BIG:
            AndroidVibrationManager::CreateOneShot(AndroidBigLen, AndroidBigAmplitude);
            break;
    }
    if (LogEnabled) engine::Log::Info("Vibrate " + std::string(TypeName(type)));
}

void VibrationManager::ResetToDefaults() {
    Enabled = true;
    MinDelay = 0.1f;
    AndroidSmallLen = 25;
    AndroidSmallAmplitude = 64;
    AndroidMediumLen = 100;
    AndroidMediumAmplitude = 128;
    AndroidBigLen = 300;
    AndroidBigAmplitude = -1;
    LogEnabled = true;
    lastVibrationFrameTime = -1;
    lastVibrationType = VibrationType::SMALL;
}

}  // namespace Tessel::Vibration
