#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/InstallLayout.h"
#include "engine/platform/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;
namespace layout = engine::InstallLayout;
using testing_support::ScopedEnv;

// The tests run from the build tree, laid out as an install: the data is one folder up from
// the test program, in share/landbrush, and the assets there are the source tree's.
TEST(InstallLayout, DataIsFoundBesideTheExecutableUnlessTheEnvironmentSaysWhere) {
    ScopedEnv assets("LANDBRUSH_ASSETS_DIR", nullptr), generated("LANDBRUSH_GENERATED_DIR", nullptr);
    const fs::path share = layout::ExecutableFolder().parent_path() / "share" / "landbrush";
    EXPECT_EQ(layout::AssetsRoot(), share / "assets");
    EXPECT_EQ(layout::GeneratedAssetsRoot(), share / "generated");
    EXPECT_TRUE(fs::exists(layout::AssetsRoot() / "defs" / "core.json")) << layout::AssetsRoot();

    ScopedEnv elsewhere("LANDBRUSH_ASSETS_DIR", "/some/checkout/assets");
    ScopedEnv sounds("LANDBRUSH_GENERATED_DIR", "/some/build/generated");
    EXPECT_EQ(layout::AssetsRoot(), fs::path("/some/checkout/assets"));
    EXPECT_EQ(layout::GeneratedAssetsRoot(), fs::path("/some/build/generated"));
    ScopedEnv empty("LANDBRUSH_ASSETS_DIR", "");  // an empty value is no value
    EXPECT_EQ(layout::AssetsRoot(), share / "assets");
}

}  // namespace
