#include "toolkit/feedback/AudioManager.h"

#include "engine/core/Time.h"

namespace Tessel {

ENGINE_REGISTER_TYPE(AudioManager);

void AudioManager::Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled) {
    SetMasterEnabled(masterEnabled);
    SetGroupEnabled(musicVolumeParamName, musicEnabled);
    SetGroupEnabled(sfxVolumeParamName, sfxEnabled);
}

void AudioManager::SetMasterEnabled(bool enabled) {
    if (listener) listener->SetEnabled(enabled);
}

void AudioManager::SetMusicEnabled(bool enabled) { SetGroupEnabled(musicVolumeParamName, enabled); }

void AudioManager::SetSFXEnabled(bool enabled) { SetGroupEnabled(sfxVolumeParamName, enabled); }

void AudioManager::SetGroupEnabled(const std::string& paramName, bool enabled) {
    if (mixer) mixer->SetFloat(paramName, enabled ? kEnabledDb : kDisabledDb);
}

void AudioManager::StopCurrentMusic() {
    if (currentMusicSource) currentMusicSource->Stop();
    currentMusicSource.Reset();
}

void AudioManager::PlayMusic(engine::AudioSource* source) {
    StopCrossFade();
    StopCurrentMusic();
    if (!source) return;
    source->volume = 1;
    source->Play();
    currentMusicSource = source;
}

void AudioManager::StopCrossFade() { StopRoutine(crossFadeRoutine); }

void AudioManager::CrossFadeMusic(engine::AudioSource* newSource, float duration) {
    StopCrossFade();
    engine::Ref<engine::AudioSource> previous = currentMusicSource;
    // Fading a track into itself would stop it at the end: it only fades in.
    if (previous == newSource) previous.Reset();
    currentMusicSource = newSource;
    engine::RoutineHandle handle = StartRoutine(CrossFade(previous, currentMusicSource, duration));
    // A fade of no duration ends before StartRoutine returns: then nothing runs.
    crossFadeRoutine = duration > 0 ? handle : engine::RoutineHandle{};
}

engine::Routine AudioManager::CrossFade(engine::Ref<engine::AudioSource> previous,
                                        engine::Ref<engine::AudioSource> next, float duration) {
    if (next) next->Play();
    float t = 0;
    while (t < duration) {
        // The sources may die during the fade: each is looked at afresh every frame.
        if (previous) previous->volume = 1 - t / duration;
        if (next) next->volume = t / duration;
        co_await engine::EndOfFrame();
        t += Time().deltaTime;
    }
    if (previous) previous->Stop();
    crossFadeRoutine = {};
}

}  // namespace Tessel
