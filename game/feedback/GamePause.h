#pragma once
// GamePause: the game's side of the pause controller, on the scene's shell object. It
// tells the controller when a level is being played (started with the level, stopped when
// it is won or lost), counts the window losing focus as going to the background (the
// desktop has no other), and, on the controller's events, stops game time and saves the
// record (paused) or gives time back its scale from before the pause (resumed). While
// paused, game time stays stopped whatever else sets the scale (a lifted finger does).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/foundation/PauseController.h"

class CoreController;
class SavedDataController;

class GamePause final : public engine::Component {
public:
    engine::Ref<Tessel::PauseController> pauseController;
    engine::Ref<CoreController> core;
    engine::Ref<SavedDataController> savedDataController;  // optional: the record saved on pause

    template <class R>
    static void Reflect(R& r) {
        r.Field("pauseController", &GamePause::pauseController);
        r.Field("core", &GamePause::core);
        r.Field("savedDataController", &GamePause::savedDataController);
    }

    bool IsPaused() const { return paused_; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    void LevelStarted();
    void LevelEnded();
    void Paused();
    void Resumed();

    bool paused_ = false;
    float scaleBeforePause_ = 1;
    int coreTokens_[3] = {};
    int pauseTokens_[2] = {};
};
