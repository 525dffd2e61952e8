#pragma once
// UICoreGame: the in-game display. Shown when play starts (after warm-up built the level),
// it counts up to the number of the level being played, shows the level's running score,
// rebuilds the section progression bar and keeps a marker over the section's goal; the
// paint and erase buttons and the hand hint are the HUD's, placed inside it. Its pause
// button (and the back key while play runs) pauses the game through the pause controller,
// which brings up the pause panel.
#include "engine/core/Ref.h"
#include "game/level/ScoreController.h"
#include "game/screens/UILevelSectionsProgression.h"
#include "game/screens/UIMenu.h"
#include "game/screens/UISectionGoal.h"
#include "toolkit/foundation/PauseController.h"
#include "toolkit/ui/UIIncrementableCounter.h"

class UICoreGame final : public UIMenu {
public:
    engine::Ref<Tessel::UI::UIIncrementableCounter> level;
    engine::Ref<Tessel::UI::UIIncrementableCounter> score;
    engine::Ref<UILevelSectionsProgression> sectionsProgression;
    engine::Ref<UISectionGoal> goal;                       // optional: the marker over the section's goal
    engine::Ref<Tessel::PauseController> pauseController;  // optional: without it play cannot pause

    template <class R>
    static void Reflect(R& r) {
        UIMenu::Reflect(r);
        r.Field("level", &UICoreGame::level);
        r.Field("score", &UICoreGame::score);
        r.Field("sectionsProgression", &UICoreGame::sectionsProgression);
        r.Field("goal", &UICoreGame::goal);
        r.Field("pauseController", &UICoreGame::pauseController);
        r.Method("PauseGame", &UICoreGame::PauseGame);
    }

    // Pauses a level in play; does nothing once it has ended or while already paused.
    void PauseGame();
    void OnScore(int32_t amount, engine::Transform* from, ScoreType type);

    void Show() override;
    // The back key pauses while the level is in play.
    bool OnBack() override;

protected:
    void OnSetup() override;
};
