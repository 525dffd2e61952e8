// Autoplayed levels repeat: the same save and seed give the same outcome, game time and
// frame count in one process and across processes, however loaded the machine is.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "engine/platform/TempDataFolder.h"
#include "game/autoplay/AutoplayBot.h"

namespace {

constexpr const char* kSeed = "20261224";

std::vector<std::string> PlayInProcess(int levels) {
    testing_support::TempDataFolder folder;  // the same fresh save for every run
    AppOptions options;
    std::string error;
    const std::string count = std::to_string(levels);
    const char* args[] = {"landbrush", "--headless", "--autoplay", "--seed",
                          kSeed,       "--levels",   count.c_str()};
    EXPECT_TRUE(ParseAppOptions(7, args, options, error)) << error;
    GameApp app(options);
    app.Run();
    std::vector<std::string> lines;
    for (const AutoplayResult& r : app.AutoplayResults()) lines.push_back(r.Describe());
    return lines;
}

struct ProcessRun {
    int exitCode = -1;
    std::vector<std::string> lines;  // the levels' lines, without the "autoplay: " prefix
};

// The shipped program in a process of its own, over a fresh data folder of its own.
ProcessRun PlayInOwnProcess(int levels, const std::string& name) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("landbrush-determinism-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::string command = "XDG_DATA_HOME='" + data.string() +
                                "' '" LANDBRUSH_APP_PATH "' --headless --autoplay --seed " +
                                std::string(kSeed) + " --levels " + std::to_string(levels) + " 2>/dev/null";
    ProcessRun run;
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return run;
    const std::string prefix = "autoplay: level ";
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out)) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (line.rfind(prefix, 0) == 0) run.lines.push_back(line.substr(std::string("autoplay: ").size()));
    }
    const int status = ::pclose(out);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove_all(data);
    return run;
}

TEST(Determinism, ALevelAutoplayedTwiceInOneProcessAndInTwoProcessesComesOutTheSame) {
    const std::vector<std::string> first = PlayInProcess(1);
    const std::vector<std::string> second = PlayInProcess(1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].find(std::string("seed ") + kSeed), std::string::npos) << first[0];
    EXPECT_EQ(second, first);

    auto a = std::async(std::launch::async, [] { return PlayInOwnProcess(1, "a"); });
    auto b = std::async(std::launch::async, [] { return PlayInOwnProcess(1, "b"); });
    const ProcessRun ra = a.get(), rb = b.get();
    EXPECT_EQ(ra.exitCode, 0);
    EXPECT_EQ(ra.lines, first);
    EXPECT_EQ(rb.lines, first);
}

// Three runs at once, so each plays on a machine the others load.
TEST(Determinism, TwentyLevelsPlayedThreeTimesGiveTheSameLines) {
    std::vector<std::future<ProcessRun>> runs;
    for (const char* name : {"r1", "r2", "r3"})
        runs.push_back(std::async(std::launch::async, [name] { return PlayInOwnProcess(20, name); }));
    std::vector<ProcessRun> results;
    for (auto& r : runs) results.push_back(r.get());
    ASSERT_EQ(results[0].lines.size(), 20u);
    EXPECT_EQ(results[1].lines, results[0].lines);
    EXPECT_EQ(results[2].lines, results[0].lines);
}

}  // namespace
