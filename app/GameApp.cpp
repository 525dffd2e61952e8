/*
 * Runs one session of the game from engine creation to exit code. Run goes in a fixed order:
 * window, scene, loop, then the screenshot and the bot's tally; a step that fails skips those
 * after it and makes the code 1. Closing the window and signals only set flags, which the loop
 * reads at the top of each frame. The engine is kept after Run returns, so the bot's results stay
 * readable until the next Run or the end of the GameApp.
 */
#include "app/GameApp.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <cstdio>

#include "app/OpenAtStart.h"
#include "app/ScreenRoute.h"
#include "app/TestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/GameScene.h"
#include "game/autoplay/SectionSolution.h"
#include "game/core/CoreDef.h"
#include "game/core/ProgressionDef.h"
#include "game/level/AppController.h"

namespace {

// Global because a signal handler receives nothing but the signal number; atomic because it is
// written outside the loop's normal flow.
std::atomic<bool> g_interrupted{false};
// The frame loop ends at the end of the current frame; a second signal, if that frame never
// ends, stops the process the usual way.
extern "C" void OnInterrupt(int signal) {
    g_interrupted = true;
    std::signal(signal, SIG_DFL);
}

using Clock = std::chrono::steady_clock;

// A saved ground to paint on with the mouse, without the core game: for trying the brush.
constexpr const char* kSandboxScene = "scenes/sandbox.json";

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}
GameApp::~GameApp() = default;

int GameApp::Run() {
    // Run may be called again, so everything from the last run is cleared first. The bot and game
    // pointers go before the engine, whose scene owns what they point to.
    g_interrupted = false;
    quit_ = false;
    writtenScreenshot_.clear();
    bot_ = nullptr;
    game_ = nullptr;
    engine_.reset();
    engine::EngineOptions engineOptions;
    if (!options_.assetsRoot.empty()) engineOptions.assetsRoot = options_.assetsRoot;
    engine_ = std::make_unique<engine::Engine>(engineOptions);
    engine::Engine& engine = *engine_;
    engine.Time().targetFrameRate = 60;
    // The old handlers are kept and put back at the end on success and failure alike, which also
    // undoes the default handler that OnInterrupt installs.
    auto previousInt = std::signal(SIGINT, OnInterrupt);
    auto previousTerm = std::signal(SIGTERM, OnInterrupt);

    engine::Input& input = engine.Get<engine::Input>();
    input.onQuit.Add([this] { quit_ = true; });
    int code = 0;
    // Asked before a window is tried, so that the user reads the reason and the options that avoid
    // it.
    if (std::string missing = MissingDisplay(options_); !missing.empty()) {
        std::fprintf(stderr, "landbrush: %s\n", missing.c_str());
        code = 1;
    } else if (options_.mode != AppMode::Headless && !OpenWindow()) {
        code = 1;
    } else if (!CreateScene()) {
        code = 1;
    } else if (!Loop()) {
        code = 1;
    } else {
        // Reached only when the loop ended without an error, including when it was closed or
        // interrupted; the screenshot and the tally come after it.
        engine.SendApplicationQuit();
        if (options_.mode == AppMode::Screenshot) {
            if (engine.Get<engine::Renderer>().SaveScreenshot(options_.screenshotPath))
                writtenScreenshot_ = options_.screenshotPath;
            else
                code = 1;
        }
        if (bot_) {
            const auto& results = bot_->results;
            int won = 0;
            for (const AutoplayResult& r : results) won += r.won ? 1 : 0;
            // The run can end before the bot does, through --frames, a closed window or a signal.
            // The levels not played then count as not won.
            if (!bot_->Finished())
                std::printf("autoplay: stopped after %d of %d levels\n", int(results.size()),
                            bot_->levelsToPlay);
            std::printf("autoplay: %d of %d levels won\n", won, bot_->levelsToPlay);
            // Machine-dependent, unlike the levels' lines: the frames stay the same however
            // late the worker is because the main thread waits for it.
            const engine::NavMesh& nav = engine.Get<engine::NavMesh>();
            std::printf(
                "autoplay: the main thread waited for the navigation worker at %ld swaps, %.1f ms in all\n",
                nav.LateSwaps(), nav.LateSwapsMs());
            std::fflush(stdout);
            // The game-over screen is reached by losing on purpose.
            const int wanted = options_.screen == ShownScreen::GameOver ? 0 : bot_->levelsToPlay;
            // With --levels 3, two wins give exit code 1 and three give 0. A game-over run expects
            // no win at all.
            if (won != wanted) code = 1;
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
    // A screenshot run is offscreen even without --offscreen.
    window.offscreen = options_.mode == AppMode::Screenshot || options_.offscreen;
    window.profile = options_.gl;
    renderer.showFrameTime = options_.showFrameTime;
    const int* inset = options_.safeArea;
    engine_->Get<engine::Screen>().SetSafeAreaInsets(
        {float(inset[0]), float(inset[1]), float(inset[2]), float(inset[3])});
    return renderer.OpenWindow(window);
}

// Returns a reference in both cases, so the run without a bot needs a static empty list to refer
// to. With a bot, the reference is good only as long as the engine of that Run.
const std::vector<AutoplayResult>& GameApp::AutoplayResults() const {
    static const std::vector<AutoplayResult> kNone;
    return bot_ ? bot_->results : kNone;
}

// The test scene comes before the sandbox, and the sandbox before the game. The first two return
// with `game_` and `bot_` still null, which LevelBuilt, Loop and Run take as having no level to
// check and no bot to wait for.
bool GameApp::CreateScene() {
    engine::Engine& engine = *engine_;
    if (options_.testScene) {
        BuildTestScene(engine);
        return true;
    }
    if (options_.sandbox) {
        const engine::GameObject* sandbox = engine.GetAssets().LoadTemplate(kSandboxScene);
        if (!sandbox) {
            engine::Log::Error(std::string("landbrush: the sandbox scene ") + kSandboxScene +
                               " did not load (the errors above say why)");
            return false;
        }
        engine.Instantiate(*sandbox);
        return true;
    }
    std::string error;
    AppController* app = GameScene::Load(engine, error);
    if (!app) {
        engine::Log::Error("landbrush: " + error);
        return false;
    }
    // Set before the loop's first tick. The test is whether a seed was given, so 0 is used like
    // any other.
    if (options_.seed) app->coreGame->nextLevelSeed = *options_.seed;
    // Off the clock, navigation updates go in effect on a fixed frame, so that a run
    // repeats on any machine.
    if (options_.mode != AppMode::Window) {
        engine::NavMesh& nav = engine.Get<engine::NavMesh>();
        nav.swapAfterFrames = AutoplayBot::kNavigationSwapFrames;
        nav.fullBuildSwapAfterFrames = AutoplayBot::kFullBuildSwapFrames;
    }
    game_ = app;
    // The player starts from the main menu; the bot presses its Start as a finger would.
    if (options_.ShowsOutcome()) {
        // Each link from the definition to the opening section's solution may be null. Only the
        // game-over run has to have the solution, as it overwrites its strokes; a victory run goes
        // on without looking at it.
        const ProgressionDef* progression =
            app->coreGame->def ? app->coreGame->def->GetProgression() : nullptr;
        Section* opening = progression ? progression->initialSection.Get() : nullptr;
        SectionSolution* solution =
            opening ? opening->gameObject()->GetComponentInChildren<SectionSolution>(true) : nullptr;
        if (options_.screen == ShownScreen::GameOver) {
            if (!solution) {
                engine::Log::Error(
                    "landbrush: the opening section has no solution to replace; no level is lost");
                return false;
            }
            ScreenRoute::EraseStartLand(*solution);
        }
    }
    // --play means the same as --screen play, but gives way to a --screen that names anything
    // other than the menu.
    if (options_.play && options_.screen == ShownScreen::Menu) options_.screen = ShownScreen::Play;
    if (!options_.open.empty()) {
        // The two buttons belong to play, so a run left at the menu is sent on to it; "debug" and
        // "ad" leave the screen as chosen.
        if (options_.open == "buttons" || options_.open == "erase") {
            OpenAtStart::UseInputButtons(*app);
            if (options_.screen == ShownScreen::Menu) options_.screen = ShownScreen::Play;
        }
        // `app` and `what` are filled in after AddComponent returns, so they must be in place
        // before the component's Start reads them.
        auto* open = engine.CreateGameObject("OpenAtStart")->AddComponent<OpenAtStart>();
        open->app = app;
        open->what = options_.open;
    }
    // Either the bot or the ScreenRoute is added, not both, since each presses Start itself. A
    // result screen needs one outcome, so --levels is ignored for it.
    if (options_.autoplay || options_.ShowsOutcome()) {
        bot_ = GameScene::AddAutoplayBot(engine, *app, options_.ShowsOutcome() ? 1 : options_.levels);
        // Flushed line by line so that progress shows at once even when the output goes to a pipe
        // or a file.
        bot_->SectionPlayed.Add([](const AutoplaySectionResult& result) {
            std::printf("autoplay:   %s\n", result.Describe().c_str());
            std::fflush(stdout);
        });
        bot_->LevelPlayed.Add([](const AutoplayResult& result) {
            std::printf("autoplay: %s\n", result.Describe().c_str());
            std::fflush(stdout);
        });
    } else {
        auto* route = engine.CreateGameObject("ScreenRoute")->AddComponent<ScreenRoute>();
        route->app = app;
        route->screen = options_.screen;
    }
    return true;
}

// Only the warm-up state without a section counts as a failure; a run without the game scene, or a
// game in another state, passes. Loop asks after a tick, so the warm-up must have its section by
// the end of the frame in which it is seen.
bool GameApp::LevelBuilt() const {
    const CoreController* core = game_ ? game_->coreGame.Get() : nullptr;
    return !core || core->GameStateMachine.CurrentState() != &core->GS_WARMUP || core->CurrentSection();
}

bool GameApp::Loop() {
    engine::Engine& engine = *engine_;
    const int frames = options_.FramesToRun();
    // A window follows the clock; headless, offscreen and screenshot runs step a fixed frame
    // duration, so that they are reproducible, and only a run without an end waits for
    // the target frame rate (there is nothing to see, but no reason to burn a core).
    // The bot paces itself while the navigation worker runs, and ends its own run.
    const bool realTime = options_.mode == AppMode::Window && !options_.offscreen;
    const bool paced = realTime || (frames < 0 && !bot_);
    Clock::time_point last = Clock::now();
    int afterOutcome = options_.FramesAfterOutcome();
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        if (quit_ || g_interrupted) break;
        // The countdown is touched only once the bot has finished, as `&&` stops before it
        // otherwise. From 30 it lets 30 more frames run and breaks at the next check; from 0 it
        // breaks at once.
        if (bot_ && bot_->Finished() && afterOutcome-- <= 0) break;
        Clock::time_point start = Clock::now();
        // The step is the time between the starts of two frames, so sleeping and drawing are
        // included; the first one is close to zero.
        if (realTime)
            engine.Tick(std::chrono::duration<float>(start - last).count());
        else
            engine.Tick();
        last = start;
        // Called before the level check, so a watcher also sees the frame on which the run fails.
        if (onFrame) onFrame(engine);
        if (!LevelBuilt()) {
            engine::Log::Error("landbrush: the level of index " +
                               std::to_string(game_->coreGame->CurrentLevelIdx()) +
                               " cannot be built: it has no section (the errors above say why)");
            return false;
        }
        // Read anew after each tick, so a changed target rate takes effect at once. At 60 the
        // frame ends 16666 microseconds after its start, work included; a frame that took longer
        // does not sleep.
        int fps = engine.Time().targetFrameRate;
        if (paced && fps > 0) std::this_thread::sleep_until(start + std::chrono::microseconds(1000000 / fps));
    }
    return true;
}
