#pragma once
// Where the game's read-only data lives. An installed game keeps it beside its executable,
// under <prefix>/share/landbrush/ next to <prefix>/bin/; the build tree is laid out the same
// way (build/<preset>/share/landbrush/, one folder up from every program it builds), so
// nothing depends on where the tree or the install was put.
#include <filesystem>

namespace engine::InstallLayout {

// The folder of the running executable (empty when the system does not say).
std::filesystem::path ExecutableFolder();
// The authored assets: $LANDBRUSH_ASSETS_DIR when set (development against a source tree),
// else <executable folder>/../share/landbrush/assets.
std::filesystem::path AssetsRoot();
// Assets made at build time (the synthesised sounds): $LANDBRUSH_GENERATED_DIR when set,
// else <executable folder>/../share/landbrush/generated.
std::filesystem::path GeneratedAssetsRoot();

}  // namespace engine::InstallLayout
