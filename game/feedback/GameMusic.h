#pragma once
// GameMusic: which track plays. The menu track plays while no level is being played (a
// level warmed up and not yet started, won or lost), the play track from the start of a
// level to its end; each change cross-fades over crossFadeDuration seconds of game time
// through the audio manager. Both tracks are looping sources on this object's children.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/feedback/AudioManager.h"

class CoreController;

class GameMusic final : public engine::Component {
public:
    engine::Ref<Tessel::AudioManager> audioManager;
    engine::Ref<CoreController> core;
    engine::Ref<engine::AudioSource> menuMusic;
    engine::Ref<engine::AudioSource> playMusic;
    float crossFadeDuration = 1;  // seconds of game time

    template <class R>
    static void Reflect(R& r) {
        r.Field("audioManager", &GameMusic::audioManager);
        r.Field("core", &GameMusic::core);
        r.Field("menuMusic", &GameMusic::menuMusic);
        r.Field("playMusic", &GameMusic::playMusic);
        r.Field("crossFadeDuration", &GameMusic::crossFadeDuration);
    }

    // The track that is (or is fading in) current; none before the first.
    engine::AudioSource* Current() const;

    void Start() override;
    void OnDestroy() override;

private:
    void ToMenu() { FadeTo(menuMusic.Get()); }
    void ToPlay() { FadeTo(playMusic.Get()); }
    void FadeTo(engine::AudioSource* track);

    int tokens_[4] = {};
};
