#pragma once
// ScreenPresser: the bot's presses on the game's screens, made as a finger makes them: a
// tap (a scripted touch, down for one frame) at the centre of the button, which the UI's
// ray cast and events turn into the button's click. A button is found by the screen
// operation its click calls (bound in data), and only while its screen is shown, takes
// touches and the button itself is interactable. One tap at a time.
#include <string_view>

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine
class UIMenu;
class UIRootController;

class ScreenPresser {
public:
    // The UI root of the scene in `engine`, or nullptr.
    static UIRootController* FindRoot(engine::Engine& engine);
    // The button below `screen` whose click calls `method`, while it can be pressed; nullptr otherwise.
    static engine::Button* FindButton(const UIMenu& screen, std::string_view method);

    // Taps the main menu's Start. True when a tap began.
    bool PressStart(engine::Engine& engine);
    // Taps the shown result screen's button: Continue after a win, the way back after a loss;
    // in a level still in play, the pause button, then the pause panel's way to the menu.
    bool PressResult(engine::Engine& engine);
    // Taps the button of `screen` calling `method`, unless the previous tap is still under way.
    bool Press(engine::Engine& engine, const UIMenu* screen, std::string_view method);

private:
    int tap_ = -1;  // the scripted input of the last tap
};
