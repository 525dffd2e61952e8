#pragma once
// AppSettings: the player's two settings, vibration and sound, kept in the saved record
// and applied to the vibration service and (when there is one) the audio manager. The
// scene's single instance is AppSettings::Instance(). Writing a setting saves the record.
#include "engine/core/Ref.h"
#include "game/core/SavedDataController.h"
#include "toolkit/feedback/AudioManager.h"
#include "toolkit/foundation/UniqueInstance.h"

class AppSettings final : public Tessel::UniqueInstance<AppSettings> {
public:
    engine::Ref<SavedDataController> savedDataController;
    engine::Ref<Tessel::AudioManager> audioManager;  // optional: without it sound settings are only stored

    // Both read true (the fresh record's values) without a saved-data controller.
    bool VibrationsEnabled();
    void SetVibrationsEnabled(bool enabled);
    bool AudioEnabled();
    void SetAudioEnabled(bool enabled);
    // Applies the record's settings to the vibration service and the audio manager (at
    // creation, and after the record was replaced).
    void ApplySavedSettings();

    template <class R>
    static void Reflect(R& r) {
        r.Field("savedDataController", &AppSettings::savedDataController);
        r.Field("audioManager", &AppSettings::audioManager);
    }

protected:
    void AwakeInstance() override;

private:
    // The saved record, or nullptr (error logged once).
    SavedData* Record();
    void ApplyAudio(bool enabled);

    bool reportedNoRecord_ = false;
};
