/*
 * Links the core game to the saved record. Awake hooks the handlers up, and Start warms up the
 * saved level through Quit, which restarts, debug jumps and resets also pass through. Handlers
 * that change progress write the record first, save it, and only then raise their event, so
 * listeners asking the getters see the new values. Record() can return nullptr, so its users test
 * it before touching the inventory.
 */
#include "game/level/AppController.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/core/AppSettings.h"

ENGINE_REGISTER_TYPE(AppController);

void AppController::Awake() {
    GetEngine().Time().targetFrameRate = kTargetFrameRate;
    // The game syncs moved transforms to physics itself, once per step.
    GetEngine().Get<engine::PhysicsWorld>().autoSyncTransforms = false;
    CoreController* core = coreGame.Get();
    if (!core) {
        ENGINE_FAIL("AppController " + gameObject()->name +
                    ": no core game (coreGame); nothing can be played");
        return;
    }
    core->onGameStarted.Add(this, &AppController::OnGameStarted);
    core->onGameOver.Add(this, &AppController::OnGameOver);
    core->onGameWon.Add(this, &AppController::OnGameEnded);
    core->currenciesController.onWinCurrencies.Add(this, &AppController::OnWinCurrency);
}

// The first warm-up waits for Start because Warmup relies on the state actions that
// CoreController::Awake installs.
void AppController::Start() { Quit(); }

void AppController::Update() {
    if (needRestart) {
        // The flag is cleared after the restart, so a request made while Restart runs is absorbed
        // by it. The keys are read last, hence R takes effect in the next frame, while Q and U act
        // at once.
        Restart();
        needRestart = false;
    }
    ReadAuthorKeys();
}

// The authors' shortcuts. There is no separate editor: they work wherever a keyboard is
// the usual input, i.e. off the phones.
void AppController::ReadAuthorKeys() {
    if (engine::Platform::IsMobile()) return;
    const engine::Input* input = GetEngine().TryGet<engine::Input>();
    if (!input) return;
    if (input->GetKeyDown(engine::KeyCode::R)) needRestart = true;
    if (input->GetKeyDown(engine::KeyCode::Q)) Quit();
    if (input->GetKeyDown(engine::KeyCode::U)) DebugNextLevel();
}

SavedData* AppController::Record() {
    return SavedDataController::RecordOf(savedDataController.Get(), "AppController " + gameObject()->name,
                                         "progress is not kept", reportedNoRecord_);
}

int64_t AppController::Count(const SavedDataTUType& type) {
    SavedData* record = Record();
    return record ? record->inventory.GetCount(type) : 0;
}

int64_t AppController::GetPlayerLevel() { return Count(SavedDataTUType::LEVEL_IDX); }
int64_t AppController::GetBestScore() { return Count(SavedDataTUType::BEST_SCORE_DEFAULT); }
int64_t AppController::GetCurrencies() { return Count(SavedDataTUType::CURRENCY); }

void AppController::Save() {
    if (SavedDataController* controller = savedDataController.Get()) controller->SaveData();
}

void AppController::Go() {
    if (CoreController* core = coreGame.Get()) core->Go();
}

// The saved level is read after the listeners have run, and the old level still stands while they
// do. Without a record the count is 0, so the first level is built.
void AppController::Quit() {
    onGameExited.Invoke();
    if (CoreController* core = coreGame.Get()) core->Warmup(GetPlayerLevel());
}

// Quit rebuilds the level and resets the score before Go enters play. After a recorded win the
// saved index has already risen, so this starts the following level.
void AppController::Restart() {
    Quit();
    Go();
}

void AppController::OnGameEnded() {
    if (SavedData* record = Record()) record->inventory.AddReward(SavedDataTUType::LEVEL_IDX, 1);
    RegisterBestScore();
    // RegisterBestScore saves only when the score is a new best, so the raised level index needs
    // this save of its own.
    Save();
    onLevelCleared.Invoke();
}

// A loss leaves the level index alone, so the next warm-up builds the same level again.
void AppController::OnGameOver() { RegisterBestScore(); }

void AppController::RegisterBestScore() {
    CoreController* core = coreGame.Get();
    ScoreController* scores = core ? core->scoreController.Get() : nullptr;
    const int64_t score = scores ? scores->Score() : 0;
    SavedData* record = Record();
    // A tie is not a new best: with 120 stored, 120 changes nothing and 121 is saved and
    // announced.
    if (!record || score <= GetBestScore()) return;
    record->inventory.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, score);
    Save();
    onBestScoreChanged.Invoke();
}

void AppController::OnWinCurrency(int32_t count, engine::Transform*) { WinCurrencies(count); }

void AppController::WinCurrencies(int32_t count) { AddCurrencies(count); }

// Shared by coins won in play and DebugRich; each call saves and raises the event once.
void AppController::AddCurrencies(int64_t count) {
    if (SavedData* record = Record()) record->inventory.AddReward(SavedDataTUType::CURRENCY, count);
    Save();
    onCurrenciesChanged.Invoke();
}

void AppController::DebugNextLevel() {
    if (SavedData* record = Record()) record->inventory.AddReward(SavedDataTUType::LEVEL_IDX, 1);
    Save();
    onLevelChanged.Invoke();
    Quit();
}

void AppController::ResetData() {
    // The wipe comes before the controller's reset, so it cannot delete anything that reset
    // stores. Quit comes last, to build the level from the fresh record.
    GetEngine().Get<engine::Preferences>().DeleteAll();
    if (SavedDataController* controller = savedDataController.Get()) controller->ResetData();
    // The fresh record turns vibration and sound back on: apply that now, not at the next start.
    if (AppSettings* settings = AppSettings::Instance()) settings->ApplySavedSettings();
    onCurrenciesChanged.Invoke();
    onLevelChanged.Invoke();
    Quit();
}

// Adds to the balance instead of setting it: 500 coins become 100,500. DebugPoor sets the count
// outright.
void AppController::DebugRich() { AddCurrencies(kDebugRichCoins); }

void AppController::DebugPoor() {
    if (SavedData* record = Record()) record->inventory.SetCount(SavedDataTUType::CURRENCY, 0);
    Save();
    onCurrenciesChanged.Invoke();
}
