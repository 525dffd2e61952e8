/*
 * Loads and saves the version asset through one shared file name, so that what the tools write is
 * what the game later loads. Saving serialises the reflected fields to JSON and replaces the file,
 * reporting failure through the log and the return value.
 */
#include "toolkit/services/VersionUtils.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"

namespace Tessel {

// Gives "defs/Version.json", relative to the assets root.
std::string VersionUtils::VersionDataFile() { return "defs/" + std::string(VersionDataPath) + ".json"; }

const VersionData* VersionUtils::GetVersionData(engine::Assets& assets) {
    return assets.Load<VersionData>(VersionDataFile());
}

bool VersionUtils::SaveVersionData(engine::Engine& engine, const VersionData& version) {
    if (engine.isPlaying) {
        ENGINE_FAIL("SaveVersionData should be called only in editor (nothing done outside editor)");
        return false;
    }
    // The type name sits beside the fields at the top level of the file, which is why the fields
    // are written to their own object first and then copied in.
    engine::Json file = {{"type", "VersionData"}};
    engine::Json fields;
    engine::WriteContext ctx;
    engine::ValueTraits<VersionData>::Write(version, fields, ctx);
    for (auto& [name, value] : fields.items()) file[name] = value;
    const auto path = engine.GetAssets().FullPath(VersionDataFile());
    // The atomic write keeps a failed save from leaving a half-written version file.
    if (engine::FileStatus status = engine::FileSystem::WriteAllTextAtomic(path, file.dump(2) + "\n");
        !status) {
        engine::Log::Error("VersionUtils.SaveVersionData: " + status.error);
        return false;
    }
    engine::Log::Info("VersionUtils.SaveVersionData: wrote " + version.GetFullDebugVersion() + " to " +
                      path.string());
    return true;
}

}  // namespace Tessel
