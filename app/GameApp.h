#pragma once
// The application: makes the engine, opens the window (or an offscreen one for a
// screenshot, or none when headless), creates the scene and runs the frame loop until the
// window closes, the process is interrupted or the requested frames have run.
#include <memory>
#include <string>

#include "app/AppOptions.h"

namespace engine {
class Engine;
}

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    // Runs to the end; the process exit code (0 on success).
    int Run();
    engine::Engine& GetEngine() { return *engine_; }
    // The path of the screenshot written by the last Run ("" if none).
    const std::string& WrittenScreenshot() const { return writtenScreenshot_; }

private:
    bool OpenWindow();
    // Where the game's scene comes from; for now a fixed test scene.
    void CreateScene();
    void Loop();

    AppOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    std::string writtenScreenshot_;
    bool quit_ = false;
};
