/*
 * Loads the version asset through a temporary engine and turns the result into one printed line
 * and an exit code.
 */
#include "app/Version.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"
#include "toolkit/services/VersionUtils.h"

int PrintVersion() {
    // Set before the engine is constructed, so that its start-up messages below Error are not
    // printed with the version.
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    engine::Engine engine;
    const Tessel::VersionData* version = Tessel::VersionUtils::GetVersionData(engine.GetAssets());
    if (!version) {
        std::fprintf(stderr, "landbrush: no version data (%s under %s)\n",
                     Tessel::VersionUtils::VersionDataFile().c_str(),
                     engine.GetAssets().Root().string().c_str());
        return 1;
    }
    std::printf("Landbrush %s (%s)\n", version->GetVersionLongName().c_str(),
                version->GetFullDebugVersion().c_str());
    return 0;
}
