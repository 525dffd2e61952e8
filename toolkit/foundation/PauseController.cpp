/*
 * Moves a started game between running, paused and counting down, raising events for pausing and
 * resuming. Resume either finishes at once or starts a countdown that Update polls. Unscaled time
 * keeps that countdown running while listeners freeze the game. The paused flag stays set until
 * FinishResuming.
 */
#include "toolkit/foundation/PauseController.h"

#include "engine/core/Engine.h"

namespace Tessel {

double PauseController::UnscaledNow() const { return GetEngine().Time().unscaledTime; }

float PauseController::ResumingRemainingTime() const {
    double elapsed = UnscaledNow() - resumingTime;
    // With a countdown of 3 and 1.2 seconds elapsed, 1.8 remain.
    return elapsed > resumingCountdown ? 0.0f : static_cast<float>(resumingCountdown - elapsed);
}

void PauseController::StartGame() {
    started = true;
    paused = false;
    resuming = false;
}

void PauseController::StopGame() {
    started = false;
    paused = false;
    resuming = false;
}

void PauseController::Pause() {
    if (!enabled() || !started) return;
    // Pausing during a countdown cancels it.
    resuming = false;
    onGamePaused.Invoke();
    paused = true;
}

void PauseController::Resume() {
    // Without a countdown, onGameResuming is not raised.
    if (resumingCountdown <= 0) return FinishResuming();
    resuming = true;
    onGameResuming.Invoke();
    resumingTime = UnscaledNow();
}

void PauseController::FinishResuming() {
    resuming = false;
    // Listeners run before the flag clears, so Paused() still reads true inside them.
    onGameResumed.Invoke();
    paused = false;
}

void PauseController::Update() {
    if (resuming && UnscaledNow() - resumingTime > resumingCountdown) FinishResuming();
}

void PauseController::OnApplicationPause(bool pause) {
    // Editing tools run the engine without playing; they pause only when asked to.
    if (!GetEngine().isPlaying && !pauseInEditor) return;
    if (pause) {
        if (!paused && started) Pause();
    } else if (paused && started && autoResume) {
        Resume();
    }
}

ENGINE_REGISTER_TYPE(PauseController);

}  // namespace Tessel
