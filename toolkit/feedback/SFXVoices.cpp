#include "toolkit/feedback/SFXVoices.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "toolkit/feedback/SFX.h"

namespace Tessel {

ENGINE_REGISTER_TYPE(SFXVoices);

namespace {
// Room for "SFX_" and the clip names the game has, so that naming a voice does not allocate.
constexpr size_t kNameRoom = 64;

bool Usable(const engine::Ref<SFXInstance>& player) {
    return player && player->audioSource && player->audioSource->isActiveAndEnabled();
}
}  // namespace

void SFXVoices::AwakeInstance() {
    const int count = std::max(voiceCount, 0);
    voices_.reserve(size_t(count));
    transform()->ReserveChildren(size_t(transform()->childCount()) + size_t(count));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = GetEngine().CreateGameObject("SFX_voice", transform());
        go->name.reserve(kNameRoom);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->spatialBlend = 0;
        auto* player = go->AddComponent<SFXInstance>();
        player->autoDestroyOnEnd = false;
        player->audioSource = source;
        voices_.push_back({player, 0});
    }
}

int SFXVoices::BusyCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) {
        return Usable(v.player) && v.player->audioSource->isPlaying();
    }));
}

SFXVoices::Voice* SFXVoices::Pick(const engine::AudioClip* clip) {
    // A free voice first; otherwise the oldest one-shot of the same clip, so that a burst of
    // one sound (coins arriving by the dozen) caps itself instead of cutting the fanfare
    // under it; otherwise the oldest one-shot. The list is short (a few dozen voices), so
    // a plain walk beats keeping it ordered.
    Voice* oldest = nullptr;
    Voice* oldestSame = nullptr;
    for (Voice& v : voices_) {
        if (!Usable(v.player)) continue;
        const engine::AudioSource& source = *v.player->audioSource;
        if (!source.isPlaying()) return &v;
        if (source.loop) continue;
        if (!oldest || v.startedAt < oldest->startedAt) oldest = &v;
        if (source.clip == clip && (!oldestSame || v.startedAt < oldestSame->startedAt)) oldestSame = &v;
    }
    return oldestSame ? oldestSame : oldest;
}

SFXInstance* SFXVoices::Play(const engine::AudioClip* clip, engine::AudioMixerGroup* group) {
    if (!clip) return nullptr;
    Voice* voice = Pick(clip);
    if (!voice) return nullptr;
    voice->startedAt = ++plays_;
    SFXInstance& player = *voice->player;
    engine::AudioSource& source = *player.audioSource;
    SFX::ResetToNewPlayer(source);
    source.clip = clip;
    source.outputGroup = group;
    SFX::NamePlayer(*player.gameObject(), clip);
    source.Play();
    return &player;
}

}  // namespace Tessel
