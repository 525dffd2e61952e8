/*
 * Sits between the core game and the pause controller. Level events start and stop the controller;
 * its events come back to Paused and Resumed, which stop game time and restore it. They share
 * paused_ and scaleBeforePause_ with LateUpdate, which holds the scale at 0 for as long as the
 * pause lasts.
 */
#include "game/feedback/GamePause.h"

#include "game/core/CoreDef.h"
#include "game/level/Section.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/SavedDataController.h"
#include "game/level/CoreController.h"

ENGINE_REGISTER_TYPE(GamePause);

void GamePause::Start() {
    if (CoreController* c = core.Get()) {
        coreTokens_[0] = c->onGameStarted.Add(this, &GamePause::LevelStarted);
        coreTokens_[1] = c->onGameWon.Add(this, &GamePause::LevelEnded);
        coreTokens_[2] = c->onGameOver.Add(this, &GamePause::LevelEnded);
        // The level may have started before this subscription, and its event would then be missed.
        if (c->GameStateMachine.CurrentState() == &c->GS_STARTED) LevelStarted();
    }
    if (Tessel::PauseController* p = pauseController.Get()) {
        pauseTokens_[0] = p->onGamePaused.Add(this, &GamePause::Paused);
        pauseTokens_[1] = p->onGameResumed.Add(this, &GamePause::Resumed);
    }
}

void GamePause::OnDestroy() {
    if (CoreController* c = core.Get()) {
        c->onGameStarted.Remove(coreTokens_[0]);
        c->onGameWon.Remove(coreTokens_[1]);
        c->onGameOver.Remove(coreTokens_[2]);
    }
    if (Tessel::PauseController* p = pauseController.Get()) {
        p->onGamePaused.Remove(pauseTokens_[0]);
        p->onGameResumed.Remove(pauseTokens_[1]);
    }
}

void GamePause::OnApplicationFocus(bool focused) {
    // The controller's own background handling does the rest (and ignores a repeat).
    if (Tessel::PauseController* p = pauseController.Get()) p->OnApplicationPause(!focused);
}

void GamePause::LateUpdate() {
    if (!paused_ || Time().timeScale == 0) return;
    // Someone set the scale during the pause (a lifted finger does): that is the scale to give
    // back on resuming; time stays stopped until then.
    scaleBeforePause_ = Time().timeScale;
    // Example: paused at scale 1, then something sets 0.5; 0.5 is stored, time stops again, and
    // Resumed gives back 0.5 rather than 1.
    GetEngine().SetTimeScale(0);
}

void GamePause::LevelStarted() {
    if (Tessel::PauseController* p = pauseController.Get()) p->StartGame();
}

void GamePause::LevelEnded() {
    // A level can end while paused. Time gets its scale back here without waiting for a resume
    // event; should one still follow, Resumed returns at once because paused_ is already false.
    if (paused_) Resumed();
    if (Tessel::PauseController* p = pauseController.Get()) p->StopGame();
}

void GamePause::Paused() {
    // A repeated pause must not store the 0 set below, or resuming would leave time stopped.
    if (!paused_) scaleBeforePause_ = Time().timeScale;
    paused_ = true;
    GetEngine().SetTimeScale(0);
    engine::Log::Info("Game paused");
    if (SavedDataController* saved = savedDataController.Get()) saved->SaveData();
}

void GamePause::Resumed() {
    if (!paused_) return;
    paused_ = false;
    GetEngine().SetTimeScale(scaleBeforePause_);
    engine::Log::Info("Game resumed");
}
