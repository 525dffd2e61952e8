#pragma once
// PauseController: keeps the pause state of a running game and raises events; it never
// changes the time scale itself (its listeners do the pausing). Going to the background
// pauses a started game; coming back resumes only with autoResume. Resuming waits
// resumingCountdown seconds of unscaled time, or none when it is 0 or less.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tessel {

class PauseController final : public engine::Component {
public:
    bool pauseInEditor = false;  // also handle background pauses in editing tools
    int resumingCountdown = 0;   // seconds
    bool autoResume = false;
    engine::Event<> onGamePaused;
    engine::Event<> onGameResuming;  // a countdown starts
    engine::Event<> onGameResumed;

    template <class R>
    static void Reflect(R& r) {
        r.Field("pauseInEditor", &PauseController::pauseInEditor);
        r.Field("resumingCountdown", &PauseController::resumingCountdown);
        r.Field("autoResume", &PauseController::autoResume);
        r.Field("onGamePaused", &PauseController::onGamePaused);
        r.Field("onGameResuming", &PauseController::onGameResuming);
        r.Field("onGameResumed", &PauseController::onGameResumed);
        r.Method("StartGame", &PauseController::StartGame);
        r.Method("StopGame", &PauseController::StopGame);
        r.Method("Pause", &PauseController::Pause);
        r.Method("Resume", &PauseController::Resume);
    }

    bool Started() const { return started; }
    bool Paused() const { return paused; }
    bool Resuming() const { return resuming; }
    // Seconds left in the countdown (0 once it has run out); meaningful while Resuming().
    float ResumingRemainingTime() const;

    void StartGame();
    void StopGame();
    // Only when enabled and started; raises onGamePaused each time it is called.
    void Pause();
    // Starts the countdown, or resumes at once without one. Tests neither Started nor Paused.
    void Resume();

    void Update() override;
    void OnApplicationPause(bool pause) override;

private:
    void FinishResuming();
    double UnscaledNow() const;

    bool started = false;
    bool paused = false;
    bool resuming = false;
    double resumingTime = 0;  // unscaled time when the countdown started
};

}  // namespace Tessel
