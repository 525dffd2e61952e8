#pragma once
// AudioManager: the switchboard for the game's sound. Mutes and unmutes the mixer's music
// and sound-effects groups (their exposed volume parameters at 0 dB or −100 dB), silences
// everything by disabling the scene's listener, and plays one music track at a time,
// switching at once or cross-fading over a duration of game time.
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessel {

class AudioManager final : public engine::Component {
public:
    static constexpr float kEnabledDb = 0.0f;
    static constexpr float kDisabledDb = -100.0f;

    engine::AudioMixer* mixer = nullptr;
    engine::Ref<engine::AudioListener> listener;  // optional: the master switch
    std::string sfxVolumeParamName;
    std::string musicVolumeParamName;
    // The track that is playing (or fading in); set by the music operations.
    engine::Ref<engine::AudioSource> currentMusicSource;
    // Present while a cross-fade runs.
    engine::RoutineHandle crossFadeRoutine;

    template <class R>
    static void Reflect(R& r) {
        r.Field("mixer", &AudioManager::mixer);
        r.Field("listener", &AudioManager::listener);
        r.Field("sfxVolumeParamName", &AudioManager::sfxVolumeParamName);
        r.Field("musicVolumeParamName", &AudioManager::musicVolumeParamName);
    }

    void Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled);
    void SetMasterEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);
    void SetSFXEnabled(bool enabled);
    void SetGroupEnabled(const std::string& paramName, bool enabled);

    void StopCurrentMusic();
    // Stops a running cross-fade and the current track, then plays `source` at volume 1.
    void PlayMusic(engine::AudioSource* source);
    // Stops a running cross-fade where it is: volumes stay as they are.
    void StopCrossFade();
    // Fades the current track out and `newSource` in over `duration` seconds of game time
    // (paused while the time scale is 0); `newSource` is the current track from now on.
    // A fade started during another one only fades out the track that was current.
    void CrossFadeMusic(engine::AudioSource* newSource, float duration);

private:
    engine::Routine CrossFade(engine::Ref<engine::AudioSource> previous,
                              engine::Ref<engine::AudioSource> next, float duration);
};

}  // namespace Tessel
