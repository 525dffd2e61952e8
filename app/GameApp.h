#pragma once
// The application: makes the engine, opens the window (or an offscreen one for a
// screenshot, or none when headless), creates the game scene (scenes/game.json: the shell
// warms up the saved level behind the main menu, whose Start begins it) and runs the frame
// loop until the window closes, the process is interrupted, the requested frames have run
// or, with --autoplay, the bot has played its levels (and, for a result screen, the frames
// after its outcome).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace engine {
class Engine;
}
class AppController;
class AutoplayBot;
struct AutoplayResult;

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    // Called after each frame of Run's loop (tests watch a run through it).
    std::function<void(engine::Engine&)> onFrame;

    // Runs to the end; the process exit code: 0 on success; 1 when the window, the scene
    // or the screenshot failed, when a level cannot be built (it has no section), or when
    // the bot did not win every level it was to play (for the game-over screen: when it won).
    int Run();
    engine::Engine& GetEngine() { return *engine_; }
    // The path of the screenshot written by the last Run ("" if none).
    const std::string& WrittenScreenshot() const { return writtenScreenshot_; }
    // The bot's outcomes of the last Run with --autoplay, in play order.
    const std::vector<AutoplayResult>& AutoplayResults() const;

private:
    bool OpenWindow();
    // False when the game scene cannot be loaded.
    bool CreateScene();
    // False (with the error logged) when a level cannot be built.
    bool Loop();
    bool LevelBuilt() const;

    AppOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    std::string writtenScreenshot_;
    AutoplayBot* bot_ = nullptr;     // owned by the scene
    AppController* game_ = nullptr;  // owned by the scene
    bool quit_ = false;
};
