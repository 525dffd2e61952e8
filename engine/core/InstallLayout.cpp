/*
 * Works out the data folders afresh on each call: an environment variable wins, otherwise the path
 * follows from the executable's location.
 */
#include "engine/core/InstallLayout.h"

#include <cstdlib>
#include <system_error>

namespace engine::InstallLayout {
namespace fs = std::filesystem;
namespace {

fs::path FromEnvironmentOr(const char* variable, const char* folder) {
    // A variable set to nothing counts as unset.
    if (const char* value = std::getenv(variable); value && *value) return fs::path(value);
    fs::path exe = ExecutableFolder();
    // Relative to the working directory.
    if (exe.empty()) return fs::path("share") / "landbrush" / folder;
    // With the program in /opt/game/bin, this gives /opt/game/share/landbrush/assets.
    return (exe.parent_path() / "share" / "landbrush" / folder).lexically_normal();
}

}  // namespace

fs::path ExecutableFolder() {
#if defined(__linux__)
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
#endif
    return {};
}

fs::path AssetsRoot() { return FromEnvironmentOr("LANDBRUSH_ASSETS_DIR", "assets"); }

fs::path GeneratedAssetsRoot() { return FromEnvironmentOr("LANDBRUSH_GENERATED_DIR", "generated"); }

}  // namespace engine::InstallLayout
