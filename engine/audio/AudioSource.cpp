/*
 * Starts and stops a source by putting it in and out of the audio system's voice list. AudioSystem
 * does the mixing: it advances position_ and calls Stop when a clip without loop runs out.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

ENGINE_REGISTER_TYPE(AudioSource);

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on " + name() + ": cannot play a disabled source");
        return;
    }
    if (!clip) return;
    position_ = 0;
    playing_ = true;
    fresh_ = true;
    GetEngine().Get<AudioSystem>().AddVoice(this);
}

void AudioSource::Stop() {
    playing_ = false;
    position_ = 0;
    // Null unless the source is registered, so a second Stop, as when OnDestroy follows OnDisable,
    // has nothing to remove.
    if (system_) system_->RemoveVoice(this);
}

float AudioSource::time() const { return static_cast<float>(position_ / kAudioOutputRate); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
