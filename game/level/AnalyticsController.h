#pragma once
// AnalyticsController: reports the progression of play (start, win, loss of the game and
// of the level) to the analytics service and initialises the social platform. The level's
// tracking name is "level_" + the level number counted from 1.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/AppController.h"
#include "toolkit/services/AnalyticsService.h"

class AnalyticsController final : public engine::Component {
public:
    engine::Ref<AppController> app;

    // The core game's level number counted from 1, as text ("" without a core game).
    std::string GetLevelTrackingIndex() const;

    void OnGameStarted();
    void OnGameWon();
    void OnGameOver();

    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("app", &AnalyticsController::app);
    }

private:
    CoreController* Core() const;
    // The core game's score, clamped to 32 bits.
    int32_t Score() const;
    void SendEnd(Tessel::ProgressionStatus status);
};
