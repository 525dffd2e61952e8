#pragma once
// SFX: a sound effect as an authored record embedded in other components: a clip, an
// optional mixer group and an optional custom player template. Play starts the clip on
// one of the scene's voices (SFXVoices) when it has them, creating nothing; otherwise, and
// always with a custom template, it creates a player object (an SFXInstance) under a
// parent, starts it and hands it back, the player removing itself when its clip ends. PlayKept instead plays
// through a default player that the caller keeps under the parent from one play to the next (a pooled effect
// keeps its own), so that playing again creates nothing.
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
    // nullptr (nothing created) when there is neither a template nor a clip. A voice of the
    // scene's SFXVoices is not under `parent` and is valid until its sound ends or another
    // play takes it over (nullptr when none can be had); a created player is under `parent`
    // (an absent parent leaves it at the root of `engine`'s scene).
    SFXInstance* Play(engine::Engine& engine, engine::Transform* parent) const;
    // Creates the player object under `parent` at local position zero (the template is
    // copied directly, not through the pools).
    SFXInstance* Instanciate(engine::Engine& engine, engine::Transform* parent) const;
    // A new object with a plain two-dimensional audio source that plays on creation and an
    // SFXInstance that removes the object when the clip ends.
    static SFXInstance* createDefaultInstance(engine::Engine& engine);

    // Plays through `kept`, a default player under `parent` that is created there on first
    // use (or by Prepare) and kept: it stays under `parent` after its clip ends, stops when
    // its object is deactivated, and is restarted, named and reset to a new player's volume
    // and pitch by every later play. With a custom template this plays as Play does, and
    // `kept` holds the new player. nullptr when there is neither a template nor a clip.
    SFXInstance* PlayKept(engine::Engine& engine, engine::Transform* parent,
                          engine::Ref<SFXInstance>& kept) const;
    // Creates the kept default player ahead of the first play, silent (nothing without a clip
    // or with a custom template).
    void Prepare(engine::Engine& engine, engine::Transform* parent, engine::Ref<SFXInstance>& kept) const;

    // Names a player "SFX_" + the clip's name ("SFX_noclip" without one), in the name's own room.
    static void NamePlayer(engine::GameObject& player, const engine::AudioClip* clip);
    // Volume 1, pitch 1, not looping, unplaced, straight to the output: as a new default player starts.
    static void ResetToNewPlayer(engine::AudioSource& source);

private:
    SFXInstance* Start(SFXInstance& player) const;
    bool Keeps(const engine::Ref<SFXInstance>& kept, const engine::Transform* parent) const;
};

}  // namespace Tessel
