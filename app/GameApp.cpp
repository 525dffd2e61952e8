#include "app/GameApp.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/TestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace {

std::atomic<bool> g_interrupted{false};
extern "C" void OnInterrupt(int) { g_interrupted = true; }

using Clock = std::chrono::steady_clock;

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}
GameApp::~GameApp() = default;

int GameApp::Run() {
    g_interrupted = false;
    quit_ = false;
    writtenScreenshot_.clear();
    engine_ = std::make_unique<engine::Engine>();
    engine::Engine& engine = *engine_;
    engine.Time().targetFrameRate = 60;
    auto previousInt = std::signal(SIGINT, OnInterrupt);
    auto previousTerm = std::signal(SIGTERM, OnInterrupt);

    engine::Input& input = engine.Get<engine::Input>();
    input.onQuit.Add([this] { quit_ = true; });
    int code = 0;
    if (options_.mode != AppMode::Headless && !OpenWindow()) {
        code = 1;
    } else {
        CreateScene();
        Loop();
        engine.SendApplicationQuit();
        if (options_.mode == AppMode::Screenshot) {
            if (engine.Get<engine::Renderer>().SaveScreenshot(options_.screenshotPath))
                writtenScreenshot_ = options_.screenshotPath;
            else
                code = 1;
        }
    }
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    return code;
}

bool GameApp::OpenWindow() {
    engine::Renderer& renderer = engine_->Get<engine::Renderer>();
    engine::WindowOptions window;
    window.width = options_.width;
    window.height = options_.height;
    window.offscreen = options_.mode == AppMode::Screenshot;
    if (options_.showFrameTime) renderer.showFrameTime = true;
    return renderer.OpenWindow(window);
}

void GameApp::CreateScene() {
    // The game's scene bootstrap (the application shell and its first level) goes here
    // once it exists; until then a still scene shows what the renderer draws.
    BuildTestScene(*engine_);
}

void GameApp::Loop() {
    engine::Engine& engine = *engine_;
    const int frames = options_.FramesToRun();
    // A window follows the clock; headless and screenshot runs step a fixed frame
    // duration, so that they are reproducible, and only a run without an end waits for
    // the target frame rate (there is nothing to see, but no reason to burn a core).
    const bool realTime = options_.mode == AppMode::Window;
    const bool paced = realTime || frames < 0;
    Clock::time_point last = Clock::now();
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        if (quit_ || g_interrupted) break;
        Clock::time_point start = Clock::now();
        if (realTime)
            engine.Tick(std::chrono::duration<float>(start - last).count());
        else
            engine.Tick();
        last = start;
        int fps = engine.Time().targetFrameRate;
        if (paced && fps > 0) std::this_thread::sleep_until(start + std::chrono::microseconds(1000000 / fps));
    }
}
