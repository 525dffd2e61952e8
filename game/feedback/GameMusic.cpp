#include "game/feedback/GameMusic.h"

#include "game/core/CoreDef.h"
#include "game/level/Section.h"

#include "game/level/CoreController.h"

ENGINE_REGISTER_TYPE(GameMusic);

engine::AudioSource* GameMusic::Current() const {
    Tessel::AudioManager* manager = audioManager.Get();
    return manager ? manager->currentMusicSource.Get() : nullptr;
}

void GameMusic::Start() {
    CoreController* c = core.Get();
    if (!c) return;
    tokens_[0] = c->onWarmup.Add(this, &GameMusic::ToMenu);
    tokens_[1] = c->onGameStarted.Add(this, &GameMusic::ToPlay);
    tokens_[2] = c->onGameWon.Add(this, &GameMusic::ToMenu);
    tokens_[3] = c->onGameOver.Add(this, &GameMusic::ToMenu);
    // The first level may have been warmed up (or even started) before this Start.
    const bool playing = c->GameStateMachine.CurrentState() == &c->GS_STARTED;
    FadeTo(playing ? playMusic.Get() : menuMusic.Get());
}

void GameMusic::OnDestroy() {
    if (CoreController* c = core.Get()) {
        c->onWarmup.Remove(tokens_[0]);
        c->onGameStarted.Remove(tokens_[1]);
        c->onGameWon.Remove(tokens_[2]);
        c->onGameOver.Remove(tokens_[3]);
    }
}

void GameMusic::FadeTo(engine::AudioSource* track) {
    Tessel::AudioManager* manager = audioManager.Get();
    if (!manager || !track || manager->currentMusicSource.Get() == track) return;
    if (!manager->currentMusicSource) {
        // Nothing to fade from: the track starts from silence rather than at full volume.
        track->volume = 0;
    }
    manager->CrossFadeMusic(track, crossFadeDuration);
}
