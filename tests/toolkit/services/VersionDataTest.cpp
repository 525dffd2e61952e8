// Version numbers and their strings, the shipped "Version" asset, and writing it back from
// an editing tool only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/Asserts.h"
#include "toolkit/services/VersionUtils.h"

namespace {

using Tessel::VersionData;
using Tessel::VersionUtils;

// Nothing is checked or clamped here, so a case can carry a minor number of 1000 or a negative
// major number straight into the code under test.
VersionData Version(int major, int minor, int build, int cloud, std::string branch, std::string commit) {
    VersionData v;
    v.VersionMajor = major;
    v.VersionMinor = minor;
    v.VersionBuild = build;
    v.CloudBuildNumber = cloud;
    v.Branch = std::move(branch);
    v.CommitId = std::move(commit);
    return v;
}

// The code is major * 1,000,000 + minor * 1,000 + build, so 2.14.7 gives 2,000,000 + 14,000 + 7 =
// 2014007. The strings grow from one another: the short name is major.minor, the long name adds
// the build, and the full debug string joins the long name, cloud build number, branch and commit
// with hyphens.
TEST(VersionData, FormatsItsCodeAndStrings) {
    struct Case {
        const char* name;
        VersionData version;
        int32_t code;
        const char* shortName;
        const char* longName;
        const char* source;
        const char* full;
    };
    // The first case pins the defaults of an untouched VersionData: version 0.1.1, cloud build 0,
    // branch "local" and commit "unknown". The overlap cases show that the code is a plain sum, so
    // two different versions can share one code: 0.1000.0 gives the same 1000000 as 1.0.0.
    const Case cases[] = {
        {"defaults", VersionData{}, 1001, "0.1", "0.1.1", "local-unknown", "0.1.1-0-local-unknown"},
        {"release", Version(2, 14, 7, 311, "main", "9f3c2ab"), 2014007, "2.14", "2.14.7", "main-9f3c2ab",
         "2.14.7-311-main-9f3c2ab"},
        // Minor and build numbers of 1000 or more run into the next field.
        {"minor overlaps major", Version(0, 1000, 0, 0, "b", "c"), 1000000, "0.1000", "0.1000.0", "b-c",
         "0.1000.0-0-b-c"},
        {"build overlaps minor", Version(1, 2, 1003, 0, "b", "c"), 1003003, "1.2", "1.2.1003", "b-c",
         "1.2.1003-0-b-c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.version.GetVersionCode(), c.code);
        EXPECT_EQ(c.version.GetVersionName(), c.shortName);
        EXPECT_EQ(c.version.GetVersionLongName(), c.longName);
        EXPECT_EQ(c.version.GetSourceVersion(), c.source);
        EXPECT_EQ(c.version.GetFullDebugVersion(), c.full);
    }
}

TEST(VersionData, ACodeBeyondThirtyTwoBitsIsClampedWithAnError) {
    // The capture has to exist before the calls whose messages are counted; each of the two
    // clamped codes logs one error.
    engine::LogCapture log;
    // 3000 * 1,000,000 is 3,000,000,000, above the 32-bit maximum of 2,147,483,647; the negative
    // twin falls below the minimum in the same way.
    EXPECT_EQ(Version(3000, 0, 0, 0, "b", "c").GetVersionCode(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Version(-3000, 0, 0, 0, "b", "c").GetVersionCode(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "does not fit in 32 bits"), 2);
}

TEST(VersionUtils, LoadsTheShippedVersionAssetByItsResourceName) {
    engine::Engine engine;
    EXPECT_EQ(VersionUtils::VersionDataPath, "Version");
    const VersionData* version = VersionUtils::GetVersionData(engine.GetAssets());
    ASSERT_NE(version, nullptr);
    // This compares addresses, not contents: a second request to the same engine's assets must
    // hand back the object already loaded.
    EXPECT_EQ(version, VersionUtils::GetVersionData(engine.GetAssets()));  // loaded once
    EXPECT_EQ(version->GetVersionName(), "0.1");
}

TEST(VersionUtils, WithoutTheAssetThereIsNoVersionAndNoCrash) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // directories.
    const auto empty =
        std::filesystem::temp_directory_path() / ("landbrush-noassets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    {
        // The engine lives in an inner scope so that it is gone before its assets directory is
        // deleted.
        engine::Engine engine(engine::EngineOptions{.assetsRoot = empty});
        engine::LogCapture log;
        EXPECT_EQ(VersionUtils::GetVersionData(engine.GetAssets()), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "defs/Version.json"), 1);
    }
    std::filesystem::remove_all(empty);
}

TEST(VersionUtils, SavingTheVersionWorksOnlyInAnEditingTool) {
    const auto root =
        std::filesystem::temp_directory_path() / ("landbrush-version-" + std::to_string(::getpid()));
    // Leftovers of an aborted run with the same process id would break the check that nothing was
    // written. The directory is not created again here, so the later save has to work from a path
    // this test leaves absent.
    std::filesystem::remove_all(root);
    const VersionData version = Version(1, 4, 2, 77, "release", "abc123");
    {
        // This engine keeps its default isPlaying, which counts as a running game, so the save is
        // refused.
        engine::Engine playing(engine::EngineOptions{.assetsRoot = root});
        // The lambda checks the return value while the helper collects the assert messages, so the
        // refusal must both return false and raise exactly this one assert.
        EXPECT_EQ(testsupport::AssertsDuring(
                      [&] { EXPECT_FALSE(VersionUtils::SaveVersionData(playing, version)); }),
                  std::vector<std::string>{
                      "SaveVersionData should be called only in editor (nothing done outside editor)"});
        EXPECT_FALSE(std::filesystem::exists(root / VersionUtils::VersionDataFile()));
    }
    {
        engine::Engine editing(engine::EngineOptions{.assetsRoot = root});
        editing.isPlaying = false;
        ASSERT_TRUE(VersionUtils::SaveVersionData(editing, version));
    }
    // A fresh engine has loaded nothing yet, so the version it returns must come from the saved
    // file.
    engine::Engine reader(engine::EngineOptions{.assetsRoot = root});
    const VersionData* loaded = VersionUtils::GetVersionData(reader.GetAssets());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetFullDebugVersion(), "1.4.2-77-release-abc123");
    std::filesystem::remove_all(root);
}

}  // namespace
