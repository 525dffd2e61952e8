/*
 * Starts a sound record on one of three kinds of player: a shared voice, a newly created object,
 * or a player the caller keeps. Play chooses between the first two, while PlayKept has Prepare
 * create or confirm the kept one, resets it and restarts it. Created and kept players both go
 * through Start, which applies the record's clip and group; voices do that themselves.
 */
#include "toolkit/feedback/SFX.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "toolkit/feedback/SFXVoices.h"

namespace Tessel {

void SFX::NamePlayer(engine::GameObject& player, const engine::AudioClip* clip) {
    player.name.assign("SFX_").append(clip ? std::string_view(clip->name) : std::string_view("noclip"));
}

void SFX::ResetToNewPlayer(engine::AudioSource& source) {
    source.volume = 1;
    source.pitch = 1;
    source.loop = false;
    source.spatialBlend = 0;
    source.outputGroup = nullptr;
}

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
    player->transform()->SetLocalPosition(glm::vec3(0.0f));
    return player;
}

SFXInstance* SFX::Start(SFXInstance& player) const {
    engine::AudioSource* source = player.audioSource.Get();
    if (source) {
        // An unset clip or group leaves the source's own value, so a custom template can bring its
        // defaults.
        if (clip) source->clip = clip;
        if (group) source->outputGroup = group;
    }
    NamePlayer(*player.gameObject(), source ? source->clip : nullptr);
    if (source && source->isActiveAndEnabled()) source->Play();
    return &player;
}

SFXInstance* SFX::Play(engine::Engine& engine, engine::Transform* parent) const {
    if (!customPrefab && !clip) return nullptr;
    // Voices serve only the engine they belong to. When they return nullptr, that is the result:
    // no player is created instead.
    if (!customPrefab)
        if (SFXVoices* voices = SFXVoices::Instance(); voices && &voices->GetEngine() == &engine)
            return voices->Play(clip, group);
    return Start(*Instanciate(engine, parent));
}

// A player that destroys itself, such as one left by a custom template, is refused, as is one that
// was moved to another parent or lost its source; Prepare then makes a new one.
bool SFX::Keeps(const engine::Ref<SFXInstance>& kept, const engine::Transform* parent) const {
    const SFXInstance* player = kept.Get();
    return !customPrefab && player && !player->autoDestroyOnEnd && player->transform()->parent() == parent &&
           player->audioSource;
}

void SFX::Prepare(engine::Engine& engine, engine::Transform* parent, engine::Ref<SFXInstance>& kept) const {
    if (customPrefab || !clip || Keeps(kept, parent)) return;
    SFXInstance* player = createDefaultInstance(engine);
    // Set before it joins its parent, which may be inactive: a kept player never removes
    // itself, and a reactivated parent does not replay its last clip.
    player->autoDestroyOnEnd = false;
    player->audioSource->playOnAwake = false;
    player->transform()->SetParent(parent);
    player->transform()->SetLocalPosition(glm::vec3(0.0f));
    NamePlayer(*player->gameObject(), clip);
    kept = player;
}

SFXInstance* SFX::PlayKept(engine::Engine& engine, engine::Transform* parent,
                           engine::Ref<SFXInstance>& kept) const {
    if (customPrefab) return (kept = Play(engine, parent)).Get();
    if (!clip) return nullptr;
    // With a clip and no template, kept is sure to hold a player after this call.
    Prepare(engine, parent, kept);
    SFXInstance& player = *kept.Get();
    // Must precede Start: it clears the output group, which Start sets again only if the record
    // has one, so no group lingers from an earlier play.
    ResetToNewPlayer(*player.audioSource.Get());
    player.gameObject()->SetActive(true);
    return Start(player);
}

}  // namespace Tessel
