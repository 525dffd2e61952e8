/*
 * Exercises file access, stored preferences and platform queries against the real file system and
 * process environment. Tests that touch files work in a TempDataFolder, created before the engine
 * so that preferences are read from and written to that folder. Environment variables are set
 * through scoped objects, and the platform and path overrides are withdrawn at the end of a test,
 * because both are process-wide and would leak into later tests. The expectations on the running
 * platform, the default folders and the locale order hold for Linux.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ScopedEnv.h"
#include "engine/platform/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::FileSystem;
using engine::LogLevel;
using engine::Platform;
using engine::Preferences;
using engine::SystemLanguage;

using EnvVar = testing_support::ScopedEnv;

// Neither "a" nor "b" exists before the first write. The first text is longer than the second, so
// an overwrite in place would leave its tail behind and fail the comparison.
TEST(FileSystemTest, AtomicWriteReplacesWholeFilesAndCreatesFolders) {
    testing_support::TempDataFolder folder;
    const fs::path file = folder.path() / "a" / "b" / "data.txt";
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(file, "first, longer text"));
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(file, "second"));
    std::string text;
    ASSERT_TRUE(FileSystem::ReadAllText(file, text));
    EXPECT_EQ(text, "second");
    EXPECT_EQ(folder.FilesStartingWith("a").size(), 1u);
    // The folder holds data.txt alone, so no temporary file survives the two writes.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

// Real failures, each with the file named in the message and nothing left behind.
TEST(FileSystemTest, FailedWritesReportWhyAndLeaveTheTargetAsItWas) {
    testing_support::TempDataFolder folder;
    folder.Write("plain", "x");
    // The inner folder gives "dir" some content, which shows later that a failed write did not
    // clear the target out.
    fs::create_directories(folder.path() / "dir" / "inner");
    struct Case {
        const char* name;
        fs::path target;
    };
    // The first target needs a folder where a file already stands; the second would put a file in
    // place of a folder.
    const Case cases[] = {
        {"parent is a file", folder.path() / "plain" / "save.json"},
        {"target is a folder", folder.path() / "dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::FileStatus status = FileSystem::WriteAllTextAtomic(c.target, "new");
        EXPECT_FALSE(status);
        EXPECT_NE(status.error.find(c.target.string()), std::string::npos) << status.error;
    }
    EXPECT_TRUE(fs::is_directory(folder.path() / "dir" / "inner"));
    EXPECT_EQ(folder.Read("plain"), "x");
    EXPECT_TRUE(folder.FilesStartingWith("dir.tmp").empty());
}

TEST(FileSystemTest, ReadOfAMissingFileFailsAndMoveAsideKeepsEveryCopy) {
    testing_support::TempDataFolder folder;
    std::string text = "stale";
    EXPECT_FALSE(FileSystem::ReadAllText(folder.path() / "none", text));
    // A failed read empties the output string, so a caller cannot mistake old text for the file's
    // content.
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(FileSystem::Remove(folder.path() / "none"));  // missing is no error
    fs::path first, second;
    folder.Write("save.json", "one");
    ASSERT_TRUE(FileSystem::MoveAside(folder.path() / "save.json", "corrupt", first));
    folder.Write("save.json", "two");
    ASSERT_TRUE(FileSystem::MoveAside(folder.path() / "save.json", "corrupt", second));
    EXPECT_NE(first, second);  // same second: a numbered name
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(first.filename().string().rfind("save.json.corrupt-", 0), 0u);
    EXPECT_FALSE(FileSystem::Exists(folder.path() / "save.json"));
    // Each copy keeps its own text: the second move did not overwrite the first.
    EXPECT_EQ(folder.Read(first.filename().string()), "one");
    EXPECT_EQ(folder.Read(second.filename().string()), "two");
}

TEST(PreferencesTest, ValuesPersistInTheDataFolderUntilDeleted) {
    testing_support::TempDataFolder folder;
    engine::Engine engine;
    Preferences& prefs = engine.Get<Preferences>();
    EXPECT_FALSE(prefs.HasKey("volume"));
    // A missing key gives the caller's fallback and, as the exact file text below shows, does not
    // store it.
    EXPECT_EQ(prefs.GetInt("level", 7), 7);
    prefs.SetInt("level", 3);
    prefs.SetFloat("volume", 0.5f);
    prefs.SetString("name", "Ana");
    // No save call comes before this: the values are already on disk, in the order they were set.
    EXPECT_EQ(folder.Read("preferences.json"), R"({"level":3,"volume":0.5,"name":"Ana"})");
    EXPECT_EQ(prefs.GetInt("level"), 3);
    EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.5f);
    EXPECT_EQ(prefs.GetString("name"), "Ana");
    EXPECT_EQ(prefs.GetInt("name", -1), -1);  // another kind: the fallback
    prefs.DeleteKey("name");
    EXPECT_FALSE(prefs.HasKey("name"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("level"));
    // DeleteAll removes the file itself instead of leaving an empty object in it.
    EXPECT_FALSE(fs::exists(folder.path() / "preferences.json"));
}

TEST(PreferencesTest, AnUnreadableFileIsMovedAsideAndPreferencesStartEmpty) {
    // The capture starts first and the broken file is written before Preferences is fetched, so
    // the error from loading it is counted.
    engine::LogCapture log;
    testing_support::TempDataFolder folder;
    folder.Write("preferences.json", "{broken");
    engine::Engine engine;
    Preferences& prefs = engine.Get<Preferences>();
    EXPECT_FALSE(prefs.HasKey("level"));
    EXPECT_EQ(log.Count(LogLevel::Error, "moved it to"), 1);
    EXPECT_EQ(folder.FilesStartingWith("preferences.json.corrupt-").size(), 1u);
    // Setting a value after the failure starts a new file under the usual name, next to the one
    // moved aside.
    prefs.SetInt("level", 1);
    EXPECT_EQ(folder.Read("preferences.json"), R"({"level":1})");
}

TEST(PlatformTest, DataFolderFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/ana", "/data/xdg/landbrush"},
        {nullptr, "/home/ana", "/home/ana/.local/share/landbrush"},
        {"", "/home/ana", "/home/ana/.local/share/landbrush"},
        {"relative/xdg", "/home/ana", "/home/ana/.local/share/landbrush"},  // not absolute: ignored
    };
    // The default path is computed once per process; each case runs in a child process.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Only an exit code comes back from the child, so the comparison happens there: 0 for a
        // match, 1 otherwise. std::exit does not destroy local objects, and the child's
        // environment ends with it, leaving the parent's untouched.
        EXPECT_EXIT(
            {
                EnvVar xdg("XDG_DATA_HOME", c.xdg);
                EnvVar home("HOME", c.home);
                std::exit(Platform::PersistentDataPath() == fs::path(c.expected) ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
    // The override also wins over a default path, and is cleared again so that it does not outlive
    // this test.
    Platform::SetPersistentDataPathForTests("/tmp/somewhere");
    EXPECT_EQ(Platform::PersistentDataPath(), fs::path("/tmp/somewhere"));
    Platform::SetPersistentDataPathForTests({});
}

TEST(PlatformTest, SystemLanguageComesFromTheLocale) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Both "_" and "-" separate the region, and an encoding after "." or a modifier after "@" is
    // ignored. The region or script matters for Chinese: zh_TW is Traditional, zh-Hans-CN
    // Simplified and plain zh neither. Locales without a known language, such as "C" or "xx_YY",
    // give Unknown.
    const Case cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"en", SystemLanguage::English},
        {"pt-BR", SystemLanguage::Portuguese},
        {"de_DE@euro", SystemLanguage::German},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hans-CN", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {"sr_RS", SystemLanguage::SerboCroatian},
        {"ca-ES", SystemLanguage::Catalan},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::SystemLanguageFromLocale(c.locale), c.language) << c.locale;
    EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::French), "French");
    EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::Slovenian), "Slovenian");
    EXPECT_EQ(engine::SystemLanguageFromName("SerboCroatian"), SystemLanguage::SerboCroatian);
    // Names are matched with their case, so "french" finds nothing.
    EXPECT_EQ(engine::SystemLanguageFromName("french"), std::nullopt);
}

// Through SDL's preferred locales, which read LANG then LANGUAGE on Linux; the override
// comes first.
TEST(PlatformTest, SystemLanguageIsTheFirstPreferredLocaleUnlessOverridden) {
    // Unset first, so that a value from the developer's own environment cannot decide the result.
    EnvVar forced("LANDBRUSH_LANGUAGE", nullptr);
    EnvVar languages("LANGUAGE", "es:pt_BR");
    {
        EnvVar lang("LANG", "zh_TW.UTF-8");
        // LANG names a language here, so it wins over the list in LANGUAGE.
        EXPECT_EQ(Platform::GetSystemLanguage(), SystemLanguage::ChineseTraditional);
    }
    {
        EnvVar lang("LANG", "C.UTF-8");
        // "C.UTF-8" names no language, so the first entry of "es:pt_BR" is taken.
        EXPECT_EQ(Platform::GetSystemLanguage(), SystemLanguage::Spanish);
    }
    // The override beats LANGUAGE, which is still set to Spanish first; the Swiss region does not
    // change the language.
    EnvVar override("LANDBRUSH_LANGUAGE", "de_CH");
    EXPECT_EQ(Platform::GetSystemLanguage(), SystemLanguage::German);
}

TEST(PlatformTest, RunningPlatformUrlAndBridgeOffThePhone) {
    EXPECT_EQ(Platform::GetRuntimePlatform(), engine::RuntimePlatform::Linux);
    EXPECT_FALSE(Platform::IsMobile());
    // Only the reported platform changes, which is enough to flip IsMobile; the nullopt below
    // returns to the real one.
    Platform::SetRuntimePlatformForTests(engine::RuntimePlatform::Android);
    EXPECT_TRUE(Platform::IsMobile());
    Platform::SetRuntimePlatformForTests(std::nullopt);

    engine::LogCapture log;
    Platform::OpenURL("https://example.org/store");
    // On this platform the request shows up as one Info line holding the address, which is how the
    // test observes it.
    EXPECT_EQ(log.Count(LogLevel::Info, "Open URL: https://example.org/store"), 1);

    engine::AndroidBridge& bridge = engine::AndroidBridge::Get();
    // The bridge object can be fetched off Android too, and a class lookup then gives an empty
    // result instead of crashing.
    EXPECT_FALSE(bridge.IsAvailable());
    EXPECT_FALSE(bridge.FindClass("android.os.VibrationEffect"));
}

}  // namespace
