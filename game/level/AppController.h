#pragma once
// AppController: the application shell above the core game. It warms up the level kept
// in the saved record, starts it when asked, and turns the core game's results into saved
// progress (a win raises the level index, a better score is stored, coins are added). The
// screens listen to its events. Every change of the record is saved at once.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/CoreDef.h"  // completes the core game's reflected fields
#include "game/core/MetaDef.h"
#include "game/core/SavedDataController.h"
#include "game/level/CoreController.h"

class AppController final : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr int64_t kDebugRichCoins = 100000;

    engine::Ref<CoreController> coreGame;
    engine::Ref<SavedDataController> savedDataController;
    const MetaDef* metaDef = nullptr;  // not read yet
    engine::Event<> onGameExited;      // back at the menu; a level was just warmed up
    engine::Event<> onCurrenciesChanged;
    engine::Event<> onLevelChanged;  // by a debug or reset command
    engine::Event<> onLevelCleared;  // a won level has been recorded
    engine::Event<> onBestScoreChanged;
    bool needRestart = false;  // the next frame restarts the current level

    // Counts in the saved record; 0 without a saved-data controller (error logged).
    int64_t GetPlayerLevel();
    int64_t GetBestScore();
    int64_t GetCurrencies();

    void Go();
    // Raises onGameExited, then warms up the saved level.
    void Quit();
    void Restart();
    void DebugNextLevel();
    // Deletes the stored preferences and replaces the record by a fresh one.
    void ResetData();
    void DebugRich();
    void DebugPoor();
    void WinCurrencies(int32_t count);
    // Stores the core game's score if it beats the best one.
    void RegisterBestScore();

    // Listeners on the core game, added at creation.
    void OnGameStarted() {}
    void OnGameEnded();
    void OnGameOver();
    void OnWinCurrency(int32_t count, engine::Transform* fromObj);

    void Awake() override;
    void Start() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("coreGame", &AppController::coreGame);
        r.Field("savedDataController", &AppController::savedDataController);
        r.Field("metaDef", &AppController::metaDef);
        r.Field("onGameExited", &AppController::onGameExited);
        r.Field("onCurrenciesChanged", &AppController::onCurrenciesChanged);
        r.Field("onLevelChanged", &AppController::onLevelChanged);
        r.Field("onLevelCleared", &AppController::onLevelCleared);
        r.Field("onBestScoreChanged", &AppController::onBestScoreChanged);
        r.Field("needRestart", &AppController::needRestart);
        r.Method("Go", &AppController::Go);
        r.Method("Quit", &AppController::Quit);
        r.Method("Restart", &AppController::Restart);
        r.Method("DebugNextLevel", &AppController::DebugNextLevel);
        r.Method("ResetData", &AppController::ResetData);
        r.Method("DebugRich", &AppController::DebugRich);
        r.Method("DebugPoor", &AppController::DebugPoor);
    }

private:
    // The saved record, or nullptr (error logged once) when no controller is set.
    SavedData* Record();
    int64_t Count(const SavedDataTUType& type);
    void Save();
    void AddCurrencies(int64_t count);
    void ReadAuthorKeys();

    bool reportedNoRecord_ = false;
};
