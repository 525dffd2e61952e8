#pragma once
// The shipped game scene (scenes/game.json: core game, input, pools, saved data, shell),
// loaded into an engine for the app, the section checker and tests, and the bot put on it.
#include <string>

namespace engine {
class Engine;
}
class AppController;
class AutoplayBot;

namespace GameScene {

inline constexpr const char* kPath = "scenes/game.json";

// Instantiates the scene; its shell, or nullptr with `error` saying why.
AppController* Load(engine::Engine& engine, std::string& error);

// A new object "Autoplay" with a bot that plays `levels` levels through `app`.
AutoplayBot* AddAutoplayBot(engine::Engine& engine, AppController& app, int levels);

// Frames until the bot has played its levels or `maxFrames` have run; true when it finished.
bool RunUntilFinished(engine::Engine& engine, const AutoplayBot& bot, long maxFrames);

}  // namespace GameScene
