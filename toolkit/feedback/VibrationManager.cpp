#include "toolkit/feedback/VibrationManager.h"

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

std::string_view VibrationManager::TypeName(VibrationType type) {
    switch (type) {
        case VibrationType::SMALL: return "SMALL";
        case VibrationType::MEDIUM: return "MEDIUM";
        case VibrationType::BIG: return "BIG";
    }
    return "UNKNOWN";
}

void VibrationManager::Vibrate(VibrationType) {
    // Throttling and the Android call follow in the next commit.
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
