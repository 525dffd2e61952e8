/*
 * Registers a listener with the AudioSystem while enabled; disabling uses TryGet, so it tolerates
 * a system that is absent.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

ENGINE_REGISTER_TYPE(AudioListener);

void AudioListener::OnEnable() { GetEngine().Get<AudioSystem>().AddListener(this); }

void AudioListener::OnDisable() {
    if (auto* system = GetEngine().TryGet<AudioSystem>()) system->RemoveListener(this);
}

}  // namespace engine
