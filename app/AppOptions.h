#pragma once
// The command line of `landbrush`: which mode to run in and its settings. Each option is
// one row of the table in AppOptions.cpp; a new mode adds its row there and its field here.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/Window.h"

enum class AppMode {
    Window,      // the game in a window (default)
    Headless,    // no window, no drawing: the same frame loop at a fixed frame duration
    Screenshot,  // draw offscreen for a number of frames, then write a PNG
};

// The screen a screenshot shows (--screen).
enum class ShownScreen {
    Menu,      // the main menu, as the game starts
    Play,      // Start pressed: the in-game display
    Pause,     // then the pause button: the pause panel
    Victory,   // the bot plays the saved level to its win: the victory screen
    GameOver,  // the bot erases the land under the runners: the game-over screen
};

struct AppOptions {
    AppMode mode = AppMode::Window;
    std::string screenshotPath;  // --screenshot FILE
    int frames = -1;             // --frames N; -1: until closed (Screenshot: 60)
    int width = 540;             // --size WxH, the window in screen points
    int height = 960;
    bool showFrameTime = false;  // --frame-time
    // --offscreen: the window is drawn offscreen (no display needed); --screenshot implies it.
    bool offscreen = false;
    engine::GlProfile gl = engine::GlProfile::Auto;  // --gl desktop|es
    // --safe-area L,B,R,T: a faked safe area, insets in pixels from the left, bottom,
    // right and top edges, as a phone with a notch reports them.
    int safeArea[4] = {0, 0, 0, 0};
    bool autoplay = false;        // --autoplay: the bot plays, in any mode
    int levels = 1;               // --levels N: levels the bot plays before the run ends
    std::optional<int32_t> seed;  // --seed N: the first level's seed instead of a drawn one
    bool testScene = false;       // --test-scene: the renderer's still test scene instead of the game
    bool play = false;            // --play: straight into the saved level, past the menu
    bool sandbox = false;    // --sandbox: scenes/sandbox.json, painting with the mouse, instead of the game
    std::string assetsRoot;  // --assets DIR; empty: the assets folder of the source tree
    // --screen NAME: where the run goes through the screens, pressing their buttons as a
    // finger does. With victory and game-over, --frames counts the frames after the outcome.
    ShownScreen screen = ShownScreen::Menu;
    // --open WHAT: "buttons" plays with the paint and erase buttons (the input tuning that
    // shows them), "erase" presses the erase button once play starts, "debug" opens the debug
    // menu, "ad" shows the mock video ad; empty: none.
    std::string open;
    bool help = false;
    bool version = false;  // --version: print the game's version and stop

    // Whether the run plays a level to its outcome for its screen.
    bool ShowsOutcome() const { return screen == ShownScreen::Victory || screen == ShownScreen::GameOver; }
    // -1: until the window closes or, with --autoplay, until the bot has played its levels.
    int FramesToRun() const {
        if (ShowsOutcome()) return -1;
        return frames >= 0 ? frames : (mode == AppMode::Screenshot && !autoplay ? 60 : -1);
    }
    // Frames run once the bot has played its levels: none, or --frames (30 unless told) for
    // a screen that shows the outcome.
    int FramesAfterOutcome() const { return ShowsOutcome() ? (frames >= 0 ? frames : 30) : 0; }
};

// Why a window cannot be opened here, in one line ("" when it can be tried): on Linux, a
// window run with no display server to show it on, not asked to draw offscreen.
std::string MissingDisplay(const AppOptions& options);

// Reads argv[1..]; false with a message in `error` for an unknown option or a bad value.
bool ParseAppOptions(int argc, const char* const* argv, AppOptions& options, std::string& error);
std::string AppUsage();
