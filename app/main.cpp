// landbrush: the game. See AppOptions.h for the modes.
#include <cstdio>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/Version.h"
#include "engine/core/Log.h"
#include "engine/platform/ThreadPriority.h"

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!ParseAppOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "landbrush: %s\n%s", error.c_str(), AppUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(AppUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) return PrintVersion();
    // The bot prints a line per level; the game's own chatter would bury it.
    if (options.autoplay) engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    // A window that follows the clock is what a player sees: its frames go ahead of other
    // programs' threads. Headless and offscreen runs step as fast as they can, and at a
    // raised priority would starve the rest of the machine.
    if (options.mode == AppMode::Window && !options.offscreen) engine::RaiseMainThreadPriority();
    GameApp app(options);
    return app.Run();
}
