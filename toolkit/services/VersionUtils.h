#pragma once
// VersionUtils: finds the game's VersionData among the loaded assets, and writes it back
// from the editing tools (engines that are not playing).
#include <string>
#include <string_view>

#include "toolkit/services/VersionData.h"

namespace engine {
class Assets;
class Engine;
}  // namespace engine

namespace Tessel {

class VersionUtils {
public:
    // The resource name of the version asset; its file is "defs/<name>.json" under assets/.
    static constexpr std::string_view VersionDataPath = "Version";

    static std::string VersionDataFile();
    // The version asset of these assets (loaded once, owned by them), or nullptr when
    // there is no such asset (the load error is logged).
    static const VersionData* GetVersionData(engine::Assets& assets);
    // Writes `version` as the version asset's file. Only in an editing tool (an engine
    // with isPlaying false); elsewhere it logs an error and writes nothing. Returns
    // whether the file was written. Assets already loaded keep their old values.
    static bool SaveVersionData(engine::Engine& engine, const VersionData& version);
};

}  // namespace Tessel
