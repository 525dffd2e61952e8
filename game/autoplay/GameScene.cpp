/*
 * Brings the game scene up in an engine and drives it to a result. Load instantiates the template
 * and hands out its shell only if a core game is wired to it, AddAutoplayBot puts a bot on that
 * shell, and RunUntilFinished ticks the engine while the bot works through its levels.
 */
#include "game/autoplay/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/level/AppController.h"

namespace GameScene {

AppController* Load(engine::Engine& engine, std::string& error) {
    engine::GameObject* prototype = engine.GetAssets().LoadTemplate(kPath);
    if (!prototype) {
        // The asset errors saying why are already in the log; repeating one would report it twice.
        error = std::string("the game scene ") + kPath + " did not load (the errors above say why)";
        return nullptr;
    }
    engine::GameObject* scene = engine.Instantiate(*prototype);
    AppController* app = scene ? scene->GetComponentInChildren<AppController>() : nullptr;
    if (!app || !app->coreGame) {
        error = std::string("the game scene ") + kPath + " has no AppController with a core game";
        return nullptr;
    }
    return app;
}

AutoplayBot* AddAutoplayBot(engine::Engine& engine, AppController& app, int levels) {
    auto* bot = engine.CreateGameObject("Autoplay")->AddComponent<AutoplayBot>();
    bot->app = &app;
    bot->levelsToPlay = levels;
    return bot;
}

// The bot is asked before each tick, so one with nothing left to play (0 levels, say) gives true
// without running a frame.
bool RunUntilFinished(engine::Engine& engine, const AutoplayBot& bot, long maxFrames) {
    for (long i = 0; i < maxFrames && !bot.Finished(); ++i) engine.Tick();
    return bot.Finished();
}

}  // namespace GameScene
