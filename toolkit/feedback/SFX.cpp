/*
 * Builds a player object for one sound, sets up its source and starts it. Play gets the player
 * from Instanciate, which copies the template or falls back to createDefaultInstance. The record's
 * clip and group then override those of the source.
 */
#include "toolkit/feedback/SFX.h"

#include "engine/core/Engine.h"

namespace Tessel {

SFXInstance* SFX::createDefaultInstance(engine::Engine& engine) {
    engine::GameObject* go = engine.CreateGameObject("SFX");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->spatialBlend = 0;
    source->playOnAwake = true;
    auto* player = go->AddComponent<SFXInstance>();
    player->autoDestroyOnEnd = true;
    player->audioSource = source;
    return player;
}

SFXInstance* SFX::Instanciate(engine::Engine& engine, engine::Transform* parent) const {
    SFXInstance* player = nullptr;
    if (SFXInstance* prefab = customPrefab.Get()) {
        player = engine.Instantiate(prefab, parent);
    } else {
        player = createDefaultInstance(engine);
        player->transform()->SetParent(parent);
    }
    // Clears any offset authored in the template.
    player->transform()->SetLocalPosition(glm::vec3(0.0f));
    return player;
}

SFXInstance* SFX::Play(engine::Engine& engine, engine::Transform* parent) const {
    if (!customPrefab && !clip) return nullptr;
    SFXInstance* player = Instanciate(engine, parent);
    engine::AudioSource* source = player->audioSource.Get();
    if (source) {
        // A null clip or group leaves the template's own setting in place.
        if (clip) source->clip = clip;
        if (group) source->outputGroup = group;
    }
    // Read back from the source because the template may have supplied the clip.
    const engine::AudioClip* playing = source ? source->clip : nullptr;
    player->gameObject()->name = playing ? "SFX_" + playing->name : "SFX_noclip";
    if (source && source->isActiveAndEnabled()) source->Play();
    return player;
}

}  // namespace Tessel
