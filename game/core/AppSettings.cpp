/*
 * Moves the two settings between the saved record and the services that act on them. On awaking,
 * the stored values are read and applied; a setter applies its value first and then stores and
 * saves it, so a change still takes effect when there is no record to keep it in.
 */
#include "game/core/AppSettings.h"

#include "engine/core/GameObject.h"
#include "toolkit/feedback/VibrationManager.h"

ENGINE_REGISTER_TYPE(AppSettings);

using Tessel::Vibration::VibrationManager;

void AppSettings::AwakeInstance() { ApplySavedSettings(); }

void AppSettings::ApplySavedSettings() {
    VibrationManager::Enabled = VibrationsEnabled();
    ApplyAudio(AudioEnabled());
}

SavedData* AppSettings::Record() {
    return SavedDataController::RecordOf(savedDataController.Get(), "AppSettings " + gameObject()->name,
                                         "settings are not kept", reportedNoRecord_);
}

bool AppSettings::VibrationsEnabled() {
    SavedData* record = Record();
    return record ? record->vibrationEnabled : true;
}

void AppSettings::SetVibrationsEnabled(bool enabled) {
    VibrationManager::Enabled = enabled;
    if (SavedData* record = Record()) {
        record->vibrationEnabled = enabled;
        savedDataController->SaveData();
    }
}

bool AppSettings::AudioEnabled() {
    SavedData* record = Record();
    return record ? record->audioEnabled : true;
}

void AppSettings::SetAudioEnabled(bool enabled) {
    ApplyAudio(enabled);
    if (SavedData* record = Record()) {
        record->audioEnabled = enabled;
        savedDataController->SaveData();
    }
}

void AppSettings::ApplyAudio(bool enabled) {
    // The one sound setting switches effects and music together; without a manager the call does
    // nothing and the setters still store the value.
    if (Tessel::AudioManager* audio = audioManager.Get()) {
        audio->SetSFXEnabled(enabled);
        audio->SetMusicEnabled(enabled);
    }
}
