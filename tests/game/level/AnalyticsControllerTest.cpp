// Progression reports over the shipped scene: the names, statuses, scores and order of
// the events sent for a start, a win and a loss, as the embedded service writes them and
// as an installed service receives them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/support/ShellScene.h"
#include "support/Asserts.h"
#include "toolkit/services/AnalyticsService.h"
#include "toolkit/services/FileAnalyticsService.h"

namespace {

using shell_testing::ShellTest;
using Tessel::AnalyticsService;
using Tessel::ProgressionStatus;

// The embedded service's file, one "status name score" text per line ("-" without score).
std::vector<std::string> ReportedEvents(const testing_support::TempDataFolder& folder) {
    // Turns each JSON line into a short text that keeps the file's order. A record with status
    // fail, progression level_3 and score 0 becomes "fail level_3 0", so a score of zero stays
    // distinct from a missing one.
    std::vector<std::string> out;
    std::istringstream lines(folder.Read(Tessel::FileAnalyticsService::kFileName));
    for (std::string line; std::getline(lines, line);) {
        auto json = nlohmann::ordered_json::parse(line);
        out.push_back(json["status"].get<std::string>() + " " + json["progression"].get<std::string>() + " " +
                      (json.contains("score") ? std::to_string(json["score"].get<int>()) : "-"));
    }
    return out;
}

TEST_F(ShellTest, StartingTheFirstLevelReportsTheGameThenLevelOneWithTheBuildVersion) {
    // A fatal assertion inside StartScene only leaves StartScene itself. The wrapper stops the
    // test as well, before it uses a scene that did not load.
    ASSERT_NO_FATAL_FAILURE(StartScene());
    Core().Go();
    EXPECT_EQ(ReportedEvents(folder), (std::vector<std::string>{"start game -", "start level_1 -"}));
    std::istringstream lines(folder.Read(Tessel::FileAnalyticsService::kFileName));
    // The file is read again line by line because ReportedEvents drops the build field.
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(nlohmann::ordered_json::parse(line)["build"], "0.1") << line;
}

TEST_F(ShellTest, LosingLevelIndexTwoReportsFailWithItsScoreAndAReplayReportsTheSameLevel) {
    // The saved level index is 2 and reports use the index plus one, hence level_3 below.
    folder.Write(
        shell_testing::kSaveFile,
        R"({"inventory":{"keys":[{"type":11,"id":""}],"values":[2]},"vibrationEnabled":true,"audioEnabled":true})");
    ASSERT_NO_FATAL_FAILURE(StartScene());
    // Go is not called here, yet start events come before the fail events: Lose puts the level
    // into play before losing it.
    Lose();
    // Quit warms up the level again from the saved index. The loss left that at 2, so the next Go
    // reports level_3 once more.
    app->Quit();
    Core().Go();
    EXPECT_EQ(ReportedEvents(folder),
              (std::vector<std::string>{"start game -", "start level_3 -", "fail game 0", "fail level_3 0",
                                        "start game -", "start level_3 -"}));
}

// Records what reaches the service, with the saved level index seen at that moment.
class RecordingService final : public AnalyticsService {
public:
    // Must be set before a scored event arrives, because that overload reads the saved level
    // through it without a null check.
    AppController* app = nullptr;
    std::vector<std::string> events;
    void SetBuildVersion(std::string_view version) override {
        events.push_back("build " + std::string(version));
    }
    void AddProgressionEvent(ProgressionStatus status, std::string_view name) override {
        events.push_back(std::string(StatusName(status)) + " " + std::string(name));
    }
    // Appends the saved index to the text, as in "complete game 120 saved=1", which shows whether
    // the shell stored the win before the report went out.
    void AddProgressionEvent(ProgressionStatus status, std::string_view name, int32_t score) override {
        events.push_back(std::string(StatusName(status)) + " " + std::string(name) + " " +
                         std::to_string(score) + " saved=" + std::to_string(app->GetPlayerLevel()));
    }
};

struct InstalledService {
    // Installs the service for one scope. The destructor removes it again, so the global pointer
    // does not outlive a service that lives on the test's stack.
    explicit InstalledService(AnalyticsService& s) { AnalyticsService::Set(&s); }
    ~InstalledService() { AnalyticsService::Set(nullptr); }
};

TEST_F(ShellTest, AWinIsReportedAfterTheShellRecordedItUnderTheWonLevelsName) {
    RecordingService service;
    // Declared after the service and so destroyed before it, which keeps the installed pointer
    // valid throughout.
    InstalledService installed(service);
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(StartScene([&] { service.app = app; }));
    SetScore(120);
    Win();
    // The saved index is already 1, but the name is still level_1, from the won index 0. A name
    // built from the saved index would read level_2.
    EXPECT_EQ(service.events,
              (std::vector<std::string>{"build 0.1", "start game", "start level_1",
                                        "complete game 120 saved=1", "complete level_1 120 saved=1"}));
    EXPECT_TRUE(Tessel::SocialPlatform::IsInitialized());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "SocialPlatform: initialised"), 1);
}

TEST_F(ShellTest, AnalyticsWithoutAShellAssertsAndStillInitialisesTheServices) {
    engine::Engine engine;
    engine.CreateGameObject("Analytics")->AddComponent<AnalyticsController>();
    std::vector<std::string> asserts = testsupport::AssertsDuring([&] { engine.RunFrames(1); });
    // A fatal check, because the next line indexes the list.
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_NE(asserts[0].find("no application shell with a core game (app)"), std::string::npos)
        << asserts[0];
    EXPECT_TRUE(Tessel::SocialPlatform::IsInitialized());
}

}  // namespace
