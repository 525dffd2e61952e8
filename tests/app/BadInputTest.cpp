// Hostile input against the shipped game, one row per bad input: the real `landbrush`
// binary runs as a child process (its own save folder, and a copy of the assets where a
// row damages one), under a time limit. Each row checks that the game ends by itself (no
// hang) with an expected exit code (no crash), that the log says what was wrong and where,
// and that nothing stored before is lost. In the sanitizer build the child is built with the
// sanitizers too, and any report it prints fails the row.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include "engine/core/InstallLayout.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
void EditJson(const fs::path& path, const std::function<void(json&)>& edit) {
    json j = json::parse(ReadFile(path));
    edit(j);
    WriteFile(path, j.dump(1));
}
int Occurrences(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

// One run of the game: where it keeps its save and reads its data, and how it ended.
struct GameRun {
    fs::path root;    // the case's own folder
    fs::path saves;   // XDG_DATA_HOME/landbrush
    fs::path assets;  // a copy of the assets, made by Assets()
    std::string output;
    int exitCode = -1;
    int signal = 0;
    bool hung = false;
    long maxResidentKb = 0;
    double seconds = 0;
    double secondsAfterSignal = -1;  // from the signal to the end

    explicit GameRun(const std::string& name) {
        root = Base() / name;
        fs::remove_all(root);
        saves = root / "data" / "landbrush";
        fs::create_directories(saves);
    }
    // A passing case leaves nothing behind (one holds a 96 MB save); a failing one keeps its folder.
    ~GameRun() {
        if (testing::Test::HasFailure()) return;
        std::error_code ignored;
        fs::remove_all(root, ignored);
        for (fs::path p = root.parent_path(); p != Base().parent_path() && fs::is_empty(p, ignored);
             p = p.parent_path())
            fs::remove(p, ignored);
    }
    static fs::path Base() {
        return fs::temp_directory_path() / ("landbrush_bad_input_" + std::to_string(::getpid()));
    }
    fs::path Assets() {
        if (assets.empty()) {
            assets = root / "assets";
            fs::copy(engine::InstallLayout::AssetsRoot(), assets, fs::copy_options::recursive);
        }
        return assets;
    }

    // Runs the game to its end, or kills it after `limit` (hung). With signalAfter, sends
    // `sig` once the first level has started and that long has passed.
    // `drawsThroughGl`: the run opens a GL context, and Mesa's driver keeps a few allocations
    // for the life of the process that the leak check cannot name (see
    // tests/support/NoLeakReports.cpp); such a run keeps every other sanitizer check.
    void Start(std::vector<std::string> args, std::chrono::seconds limit, int sig = 0,
               std::chrono::milliseconds signalAfter = {}, bool drawsThroughGl = false) {
        if (!assets.empty()) args.insert(args.begin(), {"--assets", assets.string()});
        std::vector<std::string> env = {"XDG_DATA_HOME=" + (root / "data").string(),
                                        "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
        std::string asanOptions;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.starts_with("ASAN_OPTIONS="))
                asanOptions = entry.substr(13);
            else if (!entry.starts_with("XDG_DATA_HOME=") && !entry.starts_with("SDL_"))
                env.push_back(entry);
        }
        if (drawsThroughGl) asanOptions += (asanOptions.empty() ? "" : ":") + std::string("detect_leaks=0");
        if (!asanOptions.empty()) env.push_back("ASAN_OPTIONS=" + asanOptions);
        std::vector<char*> argv{const_cast<char*>(LANDBRUSH_APP)};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        const fs::path log = root / "output.txt";
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        pid_t pid = 0;
        const auto start = Clock::now();
        const int spawned = posix_spawn(&pid, LANDBRUSH_APP, &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        ASSERT_EQ(spawned, 0) << "cannot start " << LANDBRUSH_APP;
        bool signalled = sig == 0;
        Clock::time_point signalledAt{};
        int status = 0;
        rusage usage{};
        while (true) {
            const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
            if (done == pid) break;
            if (Clock::now() - start > limit) {
                hung = true;
                ::kill(pid, SIGKILL);
                ::wait4(pid, &status, 0, &usage);
                break;
            }
            if (!signalled && ReadFile(log).find("autoplay:") != std::string::npos) {
                std::this_thread::sleep_for(signalAfter);
                ::kill(pid, sig);
                signalledAt = Clock::now();
                signalled = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (sig && signalledAt != Clock::time_point{})
            secondsAfterSignal = std::chrono::duration<double>(Clock::now() - signalledAt).count();
        maxResidentKb = usage.ru_maxrss;
        if (WIFEXITED(status)) exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) signal = WTERMSIG(status);
        output = ReadFile(log);
    }

    // The first sanitizer report in the output (address, leak or undefined behaviour), or "".
    std::string SanitizerReport() const {
        for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
            const size_t at = output.find(mark);
            if (at != std::string::npos) return output.substr(output.rfind('\n', at) + 1, 2000);
        }
        return "";
    }

    // The files of the save folder whose name starts with `prefix`.
    std::vector<fs::path> SavedFiles(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(saves))
            if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
        return found;
    }
    json Save() const { return json::parse(ReadFile(saves / "save.json")); }
    // The saved count of category `type` (0 without entry).
    int64_t SavedCount(int type) const {
        const json save = Save();
        const json& keys = save["inventory"]["keys"];
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i]["type"] == type) return save["inventory"]["values"][i].get<int64_t>();
        return 0;
    }
};

constexpr int kLevel = 11;
constexpr int kBest = 10;

// A save as the game writes it, with the level index given as raw JSON text.
std::string SaveWithLevel(const std::string& level) {
    return R"({"inventory":{"keys":[{"type":0,"id":""},{"type":11,"id":""},{"type":10,"id":""}],"values":[18,)" +
           level + R"(,330]},"vibrationEnabled":true,"audioEnabled":true,"abCohort":""})";
}
const std::string kGoodSave = SaveWithLevel("1");

// The save was unreadable: it is kept aside byte for byte and a fresh record took its place.
void ExpectKeptAsideAndFresh(const GameRun& run, const std::string& original) {
    const auto aside = run.SavedFiles("save.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u) << "the unreadable save is not kept aside";
    EXPECT_TRUE(ReadFile(aside[0]) == original) << "the save kept aside differs from the original";
    ASSERT_TRUE(fs::exists(run.saves / "save.json"));
    EXPECT_LE(run.SavedCount(kLevel), 1) << "the fresh record is not a fresh start";
}

// The game refused to start: the save it found is as it was.
void ExpectSaveUnchanged(const GameRun& run) {
    EXPECT_TRUE(ReadFile(run.saves / "save.json") == kGoodSave) << "the save changed";
}

struct BadInput {
    const char* name;
    std::function<void(GameRun&)> prepare;
    std::vector<std::string> args;  // "{root}" stands for the case's folder
    std::set<int> exitCodes;        // 0: every level won; 1: lost or refused
    const char* logged;             // what the log must say (with the file it names)
    std::function<void(const GameRun&)> check;
    const char* loggedOnce = nullptr;  // a line that must appear exactly once
    bool drawsThroughGl = false;       // see GameRun::Start
};

const std::vector<std::string> kOneLevel = {"--headless", "--autoplay", "--levels", "1"};

const BadInput kBadInputs[] = {
    {"a save with an unknown key nested 100000 deep",
     [](GameRun& r) {
         WriteFile(r.saves / "save.json", kGoodSave.substr(0, kGoodSave.size() - 1) + R"(,"junk":)" +
                                              std::string(100000, '[') + std::string(100000, ']') + "}");
     },
     kOneLevel,
     {0},
     "save.json: nested too deeply",
     [](const GameRun& r) {
         ExpectKeptAsideAndFresh(r, kGoodSave.substr(0, kGoodSave.size() - 1) + R"(,"junk":)" +
                                        std::string(100000, '[') + std::string(100000, ']') + "}");
     }},
    {"a save of 96 MB",
     [](GameRun& r) { WriteFile(r.saves / "save.json", kGoodSave + std::string(96 << 20, ' ')); },
     kOneLevel,
     {0},
     "bytes, more than the limit of",
     [](const GameRun& r) {
         ASSERT_EQ(r.SavedFiles("save.json.corrupt-").size(), 1u);
         EXPECT_EQ(fs::file_size(r.SavedFiles("save.json.corrupt-")[0]), kGoodSave.size() + (96u << 20));
         EXPECT_LT(r.maxResidentKb, 1024 * 1024) << "reading the save took gigabytes";
     }},
    {"a level index of the largest 64-bit count",
     [](GameRun& r) { WriteFile(r.saves / "save.json", SaveWithLevel("9223372036854775807")); },
     kOneLevel,
     {0, 1},
     "save.json: field inventory: the level index 9223372036854775807 is past the last level",
     [](const GameRun& r) {
         // Saved only if the level was won: then past the clamped index by one.
         if (r.exitCode == 0) {
             EXPECT_EQ(r.SavedCount(kLevel), 1'000'000'000);
         }
         EXPECT_EQ(Occurrences(r.output, "index 999999999)"), 1) << "the level played is not the clamped one";
     }},
    {"a level index past the 64-bit counts",
     [](GameRun& r) { WriteFile(r.saves / "save.json", SaveWithLevel("18446744073709551615")); },
     kOneLevel,
     {0},
     "save.json: field inventory.values[1]: expected a whole number",
     [](const GameRun& r) { ExpectKeptAsideAndFresh(r, SaveWithLevel("18446744073709551615")); }},
    {"a level index of 1e300",
     [](GameRun& r) { WriteFile(r.saves / "save.json", SaveWithLevel("1e300")); },
     kOneLevel,
     {0},
     "save.json: field inventory.values[1]: expected a whole number",
     [](const GameRun& r) { ExpectKeptAsideAndFresh(r, SaveWithLevel("1e300")); }},
    {"a negative level index",
     [](GameRun& r) { WriteFile(r.saves / "save.json", SaveWithLevel("-5")); },
     kOneLevel,
     {0},
     "save.json: field inventory.values[1]: the count -5 is negative; read as 0",
     [](const GameRun& r) {
         EXPECT_NE(r.output.find("autoplay: level 1 (index 0)"), std::string::npos)
             << "not played as the first level";
         EXPECT_EQ(r.SavedCount(kLevel), 1);
         EXPECT_GE(r.SavedCount(kBest), 330) << "the best score was lost";
     }},
    {"temporary files of writes a crash cut short",
     [](GameRun& r) {
         WriteFile(r.saves / "save.json", kGoodSave);
         WriteFile(r.saves / "save.json.tmp-999999999", std::string(1 << 20, 'x'));  // no such process
     },
     kOneLevel,
     {0},
     "save.json.tmp-999999999, left by a write that did not finish",
     [](const GameRun& r) {
         EXPECT_TRUE(r.SavedFiles("save.json.tmp-").empty()) << "a stale temporary file is still there";
         EXPECT_EQ(r.SavedCount(kLevel), 2) << "the save was not played on from";
     }},
    {"a full disk under the analytics file",
     [](GameRun& r) {
         WriteFile(r.saves / "save.json", kGoodSave);
         fs::create_symlink("/dev/full", r.saves / "analytics.jsonl");
     },
     kOneLevel,
     {0},
     "FileAnalyticsService: cannot append the event",
     [](const GameRun& r) {
         EXPECT_NE(r.output.find("analytics.jsonl: No space left on device"), std::string::npos)
             << "no reason given";
         EXPECT_EQ(r.SavedCount(kLevel), 2);
     }},
    {"a number too large for a double in an asset",
     [](GameRun& r) {
         WriteFile(r.saves / "save.json", kGoodSave);
         const fs::path core = r.Assets() / "defs" / "core.json";
         std::string text = ReadFile(core);
         text.replace(text.find("\"aiStartFollowDistance\": 30"), 27, "\"aiStartFollowDistance\": 1e999");
         WriteFile(core, text);
     },
     kOneLevel,
     {1},
     "defs/core.json: malformed JSON",
     ExpectSaveUnchanged,
     "defs/core.json: malformed JSON"},
    {"a template name that is not a string",
     [](GameRun& r) {
         WriteFile(r.saves / "save.json", kGoodSave);
         EditJson(r.Assets() / "templates" / "carrier.json", [](json& j) { j["name"] = 5; });
     },
     kOneLevel,
     {1},
     "templates/carrier.json: object: field name: expected a string",
     ExpectSaveUnchanged,
     "templates/carrier.json: object: field name: expected a string"},
    {"a data asset that refers to itself",
     [](GameRun& r) {
         WriteFile(r.saves / "save.json", kGoodSave);
         EditJson(r.Assets() / "defs" / "core.json", [](json& j) { j["progression"] = "defs/core.json"; });
     },
     kOneLevel,
     {1},
     "defs/core.json: the data asset refers back to itself",
     ExpectSaveUnchanged,
     "defs/core.json: the data asset refers back to itself"},
    {"a huge timeScaleWhenEditing",
     [](GameRun& r) {
         EditJson(r.Assets() / "defs" / "core.json", [](json& j) { j["timeScaleWhenEditing"] = 1e30; });
     },
     kOneLevel,
     {0, 1},
     "defs/core.json: timeScaleWhenEditing: 1e+30 is outside 0 to 100",
     [](const GameRun& r) {
         EXPECT_NE(r.output.find("autoplay: level 1 (index 0)"), std::string::npos)
             << "the level did not end";
     }},
    {"a progression with no levels and no opening section",
     [](GameRun& r) {
         WriteFile(r.saves / "save.json", kGoodSave);
         EditJson(r.Assets() / "defs" / "progression.json", [](json& j) {
             j["levels"] = json::array();
             j["initialSection"] = nullptr;
             j["finalSection"] = nullptr;
         });
     },
     kOneLevel,
     {1},
     "landbrush: the level of index 1 cannot be built: it has no section",
     ExpectSaveUnchanged},
    {"a progression with no sections",
     [](GameRun& r) {
         EditJson(r.Assets() / "defs" / "progression.json", [](json& j) {
             j["sections"] = json::array();
             j["initialSection"] = nullptr;
             j["finalSection"] = nullptr;
             for (json& level : j["levels"]) level["forcedSections"] = json::array();
         });
     },
     kOneLevel,
     {1},
     "landbrush: the level of index 0 cannot be built: it has no section",
     [](const GameRun& r) {
         // Level 0 has two positions to draw: the failed draw is reported once, not per position.
         for (const char* line : {"No section with difficulty 0 found, referenced in level 0",
                                  "has no section to draw for level 0"})
             EXPECT_EQ(Occurrences(r.output, line), 1) << line;
     }},
    {"a snapshot with the wrong number of values for a tile",
     [](GameRun& r) {
         EditJson(r.Assets() / "snapshots" / "straight_crossing.json",
                  [](json& j) { j["meshDatas"][0]["colors"] = "AAAA"; });
     },
     kOneLevel,
     {0, 1},
     "snapshots/straight_crossing.json: field meshDatas[0] (tile -1, -5): 3 values for",
     nullptr,
     "snapshots/straight_crossing.json: field meshDatas[0]"},
    {"a screenshot that cannot be written",
     [](GameRun& r) { fs::create_directories(r.root / "shot.png"); },  // a folder in the way
     {"--screenshot", "{root}/shot.png", "--frames", "2"},
     {1},
     "Image: could not write PNG",
     [](const GameRun& r) {
         EXPECT_NE(r.output.find("Is a directory"), std::string::npos) << "no reason given";
     },
     nullptr,
     true},
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class BadInputTest : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, EndsWithAClearErrorAndLosesNothingStored) {
    const BadInput& c = GetParam();
    GameRun run(testing::UnitTest::GetInstance()->current_test_info()->name());
    c.prepare(run);
    std::vector<std::string> args = c.args;
    for (std::string& a : args)
        if (a.starts_with("{root}")) a = run.root.string() + a.substr(6);
    run.Start(args, std::chrono::seconds(120), 0, {}, c.drawsThroughGl);
    ASSERT_FALSE(run.hung) << "still running after 120 s\n" << run.output.substr(0, 4000);
    ASSERT_EQ(run.signal, 0) << "crashed with signal " << run.signal << "\n" << run.output.substr(0, 4000);
    EXPECT_EQ(run.SanitizerReport(), "");
    EXPECT_TRUE(c.exitCodes.count(run.exitCode)) << "exit code " << run.exitCode << "\n"
                                                 << run.output.substr(0, 4000);
    EXPECT_NE(run.output.find(c.logged), std::string::npos) << "the log does not say: " << c.logged << "\n"
                                                            << run.output.substr(0, 4000);
    if (c.loggedOnce) {
        EXPECT_EQ(Occurrences(run.output, c.loggedOnce), 1) << c.loggedOnce;
    }
    if (c.check) c.check(run);
}

std::string CaseName(const testing::TestParamInfo<BadInput>& info) {
    std::string name;
    for (char ch : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Hostile, BadInputTest, testing::ValuesIn(kBadInputs), CaseName);

// SIGTERM and SIGINT end the game within a frame or so, even while the frame loop is fed
// the huge time scale that once made one frame run for ever, and the save stays whole.
TEST(BadInputSignals, TermAndIntEndTheGameWithinAFrame) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        GameRun run(std::string("signal_") + std::to_string(sig));
        WriteFile(run.saves / "save.json", kGoodSave);
        EditJson(run.Assets() / "defs" / "core.json", [](json& j) { j["timeScaleWhenEditing"] = 1e30; });
        run.Start({"--headless", "--autoplay", "--levels", "1000"}, std::chrono::seconds(120), sig,
                  std::chrono::milliseconds(300));
        ASSERT_FALSE(run.hung) << run.output.substr(0, 4000);
        EXPECT_EQ(run.SanitizerReport(), "");
        EXPECT_EQ(run.signal, 0) << "ended by the signal's default action, not by the game";
        EXPECT_EQ(run.exitCode, 1) << "the bot did not play all its levels: exit 1";
        EXPECT_NE(run.output.find("autoplay: stopped after"), std::string::npos);
        EXPECT_GE(run.secondsAfterSignal, 0) << "the signal was never sent";
        // The frame in progress ends the loop; the rest is the teardown (and, under the sanitizers, the leak
        // check).
        EXPECT_LT(run.secondsAfterSignal, 5.0) << "the game took that long to answer the signal";
        EXPECT_NO_THROW(run.Save()) << "the save is torn";
    }
}

}  // namespace
