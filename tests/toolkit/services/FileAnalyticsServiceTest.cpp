// The embedded analytics service: one JSON line per progression event in the persistent
// data folder, appended across runs, and a failed write that is only logged.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/TempDataFolder.h"
#include "toolkit/services/AnalyticsService.h"
#include "toolkit/services/FileAnalyticsService.h"

namespace {

using Tessel::FileAnalyticsService;
using Tessel::ProgressionStatus;

// Drives the file-backed analytics service through a temporary data folder and compares the exact
// bytes it leaves there. Each event goes through AddProgressionEvent, which appends one JSON
// object and a newline, with score and build only where they were given. The second test makes the
// folder unusable and looks for the logged error instead. The last one checks how the global
// access point switches between the built-in service and an installed one.
TEST(FileAnalyticsService, AppendsOneCompactLinePerEventWithScoreAndBuildWhereKnown) {
    testing_support::TempDataFolder folder;
    {
        FileAnalyticsService service;
        service.AddProgressionEvent(ProgressionStatus::Start, "game");
        service.SetBuildVersion("2.3");
        service.AddProgressionEvent(ProgressionStatus::Complete, "level_4", 250);
    }
    // A second service object on the same folder stands for the next run. It must append rather
    // than truncate, and it starts without a build version, so its line ends after the score.
    FileAnalyticsService nextRun;
    // A score of -1 is written like another number; it does not mean "no score".
    nextRun.AddProgressionEvent(ProgressionStatus::Fail, "level_5", -1);
    EXPECT_EQ(folder.Read(FileAnalyticsService::kFileName),
              "{\"status\":\"start\",\"progression\":\"game\"}\n"
              "{\"status\":\"complete\",\"progression\":\"level_4\",\"score\":250,\"build\":\"2.3\"}\n"
              "{\"status\":\"fail\",\"progression\":\"level_5\",\"score\":-1}\n");
}

TEST(FileAnalyticsService, AnUnwritableFolderLogsTheDroppedEvent) {
    testing_support::TempDataFolder folder;
    folder.Write("blocker", "a file where the data folder should be");
    // The data path now names an ordinary file, so nothing can be created beneath it.
    engine::Platform::SetPersistentDataPathForTests(folder.path() / "blocker");
    engine::LogCapture log;
    FileAnalyticsService service;
    service.AddProgressionEvent(ProgressionStatus::Start, "game");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "FileAnalyticsService: cannot append the event"), 1);
    EXPECT_TRUE(log.Contains("blocker"));
}

using Tessel::AnalyticsService;

TEST(AnalyticsService, TheEmbeddedServiceServesUntilAnotherIsInstalled) {
    FileAnalyticsService other;
    AnalyticsService& embedded = Tessel::AnalyticsService::Get();
    EXPECT_NE(dynamic_cast<FileAnalyticsService*>(&embedded), nullptr);
    Tessel::AnalyticsService::Set(&other);
    EXPECT_EQ(&Tessel::AnalyticsService::Get(), &other);
    // Null brings back the very same embedded object, compared by address. It also drops the
    // pointer to `other`, which dies with this test.
    Tessel::AnalyticsService::Set(nullptr);
    EXPECT_EQ(&Tessel::AnalyticsService::Get(), &embedded);
}

}  // namespace
