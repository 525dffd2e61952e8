#pragma once
// SFX: a sound effect as an authored record embedded in other components: a clip, an
// optional mixer group and an optional custom player template. Play creates a player
// object (an SFXInstance) under a parent, starts it and hands it back; the player removes
// itself when its clip ends.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "toolkit/feedback/SFXInstance.h"

namespace engine {
class Engine;
}

namespace Tessel {

struct SFX {
    engine::Ref<SFXInstance> customPrefab;  // optional template of the player object
    const engine::AudioClip* clip = nullptr;
    engine::AudioMixerGroup* group = nullptr;  // optional output group

    template <class R>
    static void Reflect(R& r) {
        r.Field("customPrefab", &SFX::customPrefab);
        r.Field("clip", &SFX::clip);
        r.Field("group", &SFX::group);
    }

    // The playing player, named "SFX_" + the clip's name ("SFX_noclip" without one), or
    // nullptr (nothing created) when there is neither a template nor a clip. An absent
    // parent leaves the player at the root of `engine`'s scene.
    SFXInstance* Play(engine::Engine& engine, engine::Transform* parent) const;
    // Creates the player object under `parent` at local position zero (the template is
    // copied directly, not through the pools).
    SFXInstance* Instanciate(engine::Engine& engine, engine::Transform* parent) const;
    // A new object with a plain two-dimensional audio source that plays on creation and an
    // SFXInstance that removes the object when the clip ends.
    static SFXInstance* createDefaultInstance(engine::Engine& engine);
};

}  // namespace Tessel
