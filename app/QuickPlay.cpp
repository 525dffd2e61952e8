/*
 * Keeps levels running without menus: Update starts a warmed-up level, either outcome calls
 * OnEnded, and after the delay Update quits through the shell, which leads to the next warm-up.
 */
#include "app/QuickPlay.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/level/AppController.h"

ENGINE_REGISTER_TYPE(QuickPlay);

void QuickPlay::Start() {
    CoreController* core = app ? app->coreGame.Get() : nullptr;
    if (!core) {
        ENGINE_FAIL("QuickPlay: no application shell with a core game (app); levels are not started");
        return;
    }
    core->onGameWon.Add(this, &QuickPlay::OnEnded);
    core->onGameOver.Add(this, &QuickPlay::OnEnded);
}

void QuickPlay::OnEnded() {
    ended_ = true;
    endedAt_ = Time().unscaledTime;
}

void QuickPlay::Update() {
    CoreController* core = app ? app->coreGame.Get() : nullptr;
    if (!core) return;
    if (ended_ && Time().unscaledTime - endedAt_ >= endDelay) {
        // Cleared before Quit, so one outcome leaves the level once and the next waits for its own
        // event.
        ended_ = false;
        app->Quit();
    }
    if (core->GameStateMachine.CurrentState() == &core->GS_WARMUP) app->Go();
}
