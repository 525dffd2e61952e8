#pragma once
// ScreenRoute: takes a run of the app to the screen its --screen option names, through
// the screens' buttons as a finger presses them (ScreenPresser): Start on the main menu
// for the in-game display, then the pause button for the pause panel. The result screens
// are reached by the bot playing the level (GameApp); for the game-over screen its first
// section's solution is replaced by EraseStartLand.
#include "app/AppOptions.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/autoplay/ScreenPresser.h"

class AppController;
class SectionSolution;

class ScreenRoute final : public engine::Component {
public:
    engine::Ref<AppController> app;
    ShownScreen screen = ShownScreen::Menu;

    void Update() override;

    // A stroke begun on water that sweeps the start land of the levels' opening section,
    // where the runners stand: they drown and the level is lost.
    static void EraseStartLand(SectionSolution& solution);

private:
    ScreenPresser presser_;
};
