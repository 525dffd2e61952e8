/*
 * Checks how records are written to JSON files, read back and repaired, both through
 * PersitantDataUtils directly and through a SavedDataController. The controller loads on the first
 * SavedData() call, keeps the record in memory, and writes it when SaveData() or ResetData() is
 * called or when no usable file was found. Tests therefore prepare the file and the path first,
 * touch SavedData() next, and then look at the folder, the captured log and the count of initial
 * fills. A fresh record holds 50 coins, which tells it apart from a loaded or default one.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/TempDataFolder.h"
#include "toolkit/foundation/Inventory.h"
#include "toolkit/foundation/PersitantDataUtils.h"
#include "toolkit/foundation/SavedDataController.h"
#include "toolkit/foundation/TUTypeStrId.h"

namespace {

using engine::LogLevel;
using Tessel::PersitantDataUtils;

// A record shaped like the game's: an inventory and two flags.
enum class Category : int32_t { Coins = 0, Level = 1, Skin = 2 };
ENGINE_ENUM_VALUES(Category, Coins, Level, Skin);
using UnitType = Tessel::Inventory::TUTypeStrId<Category>;

struct Progress {
    Tessel::Inventory::Inventory<UnitType> inventory;
    bool vibrationEnabled = true;
    bool audioEnabled = true;
    // The strings are the member names in the file, and the order of the calls is the order of the
    // text. After a rename, the value in an older save would be skipped as unknown and the member
    // would keep its default.
    template <class R>
    static void Reflect(R& r) {
        r.Field("inventory", &Progress::inventory);
        r.Field("vibrationEnabled", &Progress::vibrationEnabled);
        r.Field("audioEnabled", &Progress::audioEnabled);
    }
};

// A record with a member named "type" at its top.
struct Tagged {
    int type = 0;
    std::string note;
    template <class R>
    static void Reflect(R& r) {
        r.Field("type", &Tagged::type);
        r.Field("note", &Tagged::note);
    }
};

class ProgressController final : public Tessel::SavedDataController<Progress> {
public:
    // Counts how often a fresh record was built, so 0 after an access means that the file was
    // accepted.
    int filled = 0;

protected:
    void FillInitialData(Progress& initial) override {
        ++filled;
        initial.inventory.SetCount({Category::Coins, ""}, 50);
    }
};

class PersistentDataTest : public ::testing::Test {
protected:
    testing_support::TempDataFolder folder;
    engine::Engine engine;
    engine::LogCapture log;

    // Each call makes a new controller with no record in memory, so a second call on the same file
    // shows what is really on disk. The path has to be set before the first SavedData(), which is
    // when the file is read.
    ProgressController* Controller(const char* file = "save.json") {
        auto* c = engine.CreateGameObject("Saves")->AddComponent<ProgressController>();
        c->dataPath = file;
        return c;
    }
};

TEST_F(PersistentDataTest, FileTextIsCompactWithMembersInDeclarationOrder) {
    struct Case {
        const char* name;
        void (*fill)(Progress&);
        const char* text;
    };
    // The expected texts are compared byte for byte, so a change in spacing, member order or
    // escaping fails here even if the data would still load.
    const Case cases[] = {
        {"empty inventory", [](Progress&) {},
         R"({"inventory":{"keys":[],"values":[]},"vibrationEnabled":true,"audioEnabled":true})"},
        {"entries in insertion order, zero kept",
         [](Progress& p) {
             // Level goes in before Coins although its enum value is higher, which separates
             // insertion order from sorted order.
             p.inventory.SetCount({Category::Level, ""}, 4);
             p.inventory.SetCount({Category::Coins, ""}, 120);
             p.inventory.SetCount({Category::Skin, "red"}, 0);
             p.audioEnabled = false;
         },
         R"({"inventory":{"keys":[{"type":1,"id":""},{"type":0,"id":""},{"type":2,"id":"red"}],)"
         R"("values":[4,120,0]},"vibrationEnabled":true,"audioEnabled":false})"},
        {"64-bit counts and an id that is not ASCII",
         [](Progress& p) {
             // This is 2^53 + 1, the first positive whole number a double cannot hold. A reader or
             // writer that went through double would give 9007199254740992.
             p.inventory.SetCount({Category::Coins, ""}, 9007199254740993LL);
             p.inventory.SetCount({Category::Skin, "Ünï"}, 3);
         },
         R"({"inventory":{"keys":[{"type":0,"id":""},{"type":2,"id":"Ünï"}],"values":[9007199254740993,3]},)"
         R"("vibrationEnabled":true,"audioEnabled":true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress p;
        c.fill(p);
        ASSERT_TRUE(PersitantDataUtils::SaveData("p.json", p));
        EXPECT_EQ(folder.Read("p.json"), c.text);
        std::optional<Progress> back;
        ASSERT_TRUE(PersitantDataUtils::LoadData("p.json", back));
        EXPECT_EQ(back->inventory, p.inventory);
        EXPECT_EQ(back->audioEnabled, p.audioEnabled);
    }
}

TEST_F(PersistentDataTest, FirstAccessWithoutFileCreatesSavesAndNotifiesOnce) {
    ProgressController* c = Controller();
    int updates = 0;
    c->onStoredPlayerDataUpdated.Add([&] { ++updates; });
    // This first access does the whole job: it finds no file, fills the record, saves it and
    // raises the update event once.
    Progress& p = c->SavedData();
    EXPECT_EQ(c->filled, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(p.vibrationEnabled);
    EXPECT_EQ(p.inventory.GetCount({Category::Coins, ""}), 50);
    EXPECT_EQ(log.Count(LogLevel::Info, "Loading " + (folder.path() / "save.json").string()), 1);
    EXPECT_EQ(
        folder.Read("save.json"),
        R"({"inventory":{"keys":[{"type":0,"id":""}],"values":[50]},"vibrationEnabled":true,"audioEnabled":true})");
    // The record is already in memory, so this access must not add another "Loading" line.
    c->SavedData();
    EXPECT_EQ(log.Count(LogLevel::Info, "Loading "), 1);  // read once per controller
}

TEST_F(PersistentDataTest, SavedRecordComesBackInANewController) {
    ProgressController* first = Controller();
    first->SavedData().inventory.AddReward({Category::Skin, "blue"}, 0);
    first->SavedData().inventory.AddReward({Category::Level, ""}, 7);
    first->SavedData().vibrationEnabled = false;
    first->SaveData();
    // The first controller still holds its own record, so equality here can come only from the
    // file it saved.
    ProgressController* second = Controller();
    EXPECT_EQ(second->SavedData().inventory, first->SavedData().inventory);
    EXPECT_FALSE(second->SavedData().vibrationEnabled);
    EXPECT_EQ(second->filled, 0);
}

TEST_F(PersistentDataTest, MissingMembersKeepDefaultsAndUnknownMembersAreIgnored) {
    folder.Write("save.json", R"({"coins":3,"audioEnabled":false,"extra":{"a":[1,2]}})");
    Progress& p = Controller()->SavedData();
    EXPECT_FALSE(p.audioEnabled);
    EXPECT_TRUE(p.vibrationEnabled);
    // Zero entries rather than 50 coins: a member missing from a readable file gets the default of
    // its type, and FillInitialData is not run for it.
    EXPECT_EQ(p.inventory.Count(), 0u);
    EXPECT_TRUE(folder.FilesStartingWith("save.json.corrupt").empty());
}

TEST_F(PersistentDataTest, ATopLevelMemberNamedTypeIsRead) {
    ASSERT_TRUE(PersitantDataUtils::SaveData("t.json", Tagged{7, "x"}));
    // The name is also used inside inventory keys, so this pins that a record may use it for plain
    // data of its own.
    EXPECT_EQ(folder.Read("t.json"), R"({"type":7,"note":"x"})");
    std::optional<Tagged> back;
    ASSERT_TRUE(PersitantDataUtils::LoadData("t.json", back));
    EXPECT_EQ(back->type, 7);
}

// Every unreadable file is kept aside, the error logged, and a fresh record written.
TEST_F(PersistentDataTest, UnreadableFilesAreMovedAsideAndReplacedByAFreshRecord) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;  // expected in the error line; null: no error is logged
    };
    // Each text breaks one rule. The 65 brackets sit inside an object, so that text nests 66 deep.
    // The oversized text is a valid empty object padded with spaces to maxBytes + 2 bytes, so its
    // size alone gets it refused.
    const Case cases[] = {
        {"not JSON", "{\"inventory\":", "malformed JSON"},
        {"nested deeper than the limit", "{\"later\":" + std::string(65, '[') + std::string(65, ']') + "}",
         "nested too deeply"},
        {"larger than the limit", "{}" + std::string(PersitantDataUtils::kLimits.maxBytes, ' '),
         "bytes, more than the limit of"},
        {"keys and values differ",
         R"({"inventory":{"keys":[{"type":0,"id":""},{"type":1,"id":""},{"type":2,"id":""}],"values":[1,2]}})",
         "there are 3 keys and 2 values after deserialization. Make sure that both key and value types are "
         "serializable."},
        {"repeated key", R"({"inventory":{"keys":[{"type":0,"id":"a"},{"type":0,"id":"a"}],"values":[1,2]}})",
         "an item with the same key has already been added"},
        {"mistyped member", R"({"vibrationEnabled":"yes"})", "expected true or false"},
        {"not an object", "[1,2]", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The index of the case gives it a file of its own, such as case-0.json, so the search for
        // moved files below cannot find one from an earlier case.
        const std::string file = std::string("case-") + std::to_string(&c - cases) + ".json";
        folder.Write(file, c.text);
        // Cleared for each case because the counts below must be exactly 1, and earlier cases log
        // similar lines.
        log.Clear();
        ProgressController* controller = Controller(file.c_str());
        EXPECT_EQ(controller->SavedData().inventory.GetCount({Category::Coins, ""}), 50);
        EXPECT_EQ(controller->filled, 1);
        EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1);
        auto aside = folder.FilesStartingWith(file + ".corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // The moved file keeps the unreadable text unchanged, so the player's data can still be
        // recovered by hand.
        EXPECT_EQ(folder.Read(aside[0]), c.text);
        EXPECT_EQ(log.Count(LogLevel::Warning, "as " + (folder.path() / aside[0]).string()), 1);
        // The original name now holds the fresh record, so the next start loads normally.
        EXPECT_NE(folder.Read(file).find("\"values\":[50]"), std::string::npos);
    }
}

TEST_F(PersistentDataTest, ANegativeCountReadsAsZeroWithAnErrorAndTheRestOfTheRecordIsKept) {
    folder.Write("save.json",
                 R"({"inventory":{"keys":[{"type":0,"id":""},{"type":1,"id":""}],"values":[-5,7]}})");
    ProgressController* controller = Controller();
    EXPECT_EQ(controller->SavedData().inventory.GetCount({Category::Coins, ""}), 0);
    EXPECT_EQ(controller->SavedData().inventory.GetCount({Category::Level, ""}), 7);
    // A bad count is repaired in place: -5 becomes 0, Level keeps its 7, and the file still counts
    // as readable. That is why no fresh record is built and nothing is moved aside.
    EXPECT_EQ(controller->filled, 0);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "save.json: field inventory.values[0]: the count -5 is negative; read as 0"),
              1);
    EXPECT_TRUE(folder.FilesStartingWith("save.json.corrupt-").empty());
}

// A crash between creating a write's temporary file and its rename leaves the file behind.
TEST_F(PersistentDataTest, TemporaryFilesOfFinishedProcessesGoAtTheNextLoad) {
    folder.Write("save.json", R"({"vibrationEnabled":false})");
    folder.Write("save.json.tmp-999999999", "cut short");  // past any process id
    // The test's own process id belongs to a running process, so this file stands for a write
    // still in progress and must survive the clean-up.
    const std::string live = "save.json.tmp-" + std::to_string(::getpid());
    folder.Write(live, "being written");
    // Shares the dead process id but belongs to another save file. Loading save.json must leave it
    // alone.
    folder.Write("other.json.tmp-999999999", "another record's");
    // The clean-up is part of loading, so this access has to come before the folder is checked.
    EXPECT_FALSE(Controller()->SavedData().vibrationEnabled);
    EXPECT_EQ(folder.FilesStartingWith("save.json.tmp-"), std::vector<std::string>{live});
    EXPECT_EQ(folder.FilesStartingWith("other.json.tmp-").size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "save.json.tmp-999999999, left by a write that did not finish"),
              1);
}

TEST_F(PersistentDataTest, AnEmptyFileIsReplacedWithoutAnError) {
    folder.Write("save.json", "");
    // Creating a controller does not read the file. The count stays 0 until SavedData() is called,
    // as on the second controller below.
    EXPECT_EQ(Controller()->filled, 0);
    ProgressController* c = Controller();
    c->SavedData();
    EXPECT_EQ(c->filled, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
    EXPECT_FALSE(folder.Read("save.json").empty());
}

// A write that fails half-way (the file size limit stands in for a full disk) leaves the
// previous save untouched and no temporary file behind.
TEST_F(PersistentDataTest, AFailedWriteKeepsThePreviousSave) {
    ProgressController* c = Controller();
    c->SavedData().inventory.SetCount({Category::Level, ""}, 3);
    c->SaveData();
    const std::string before = folder.Read("save.json");

    // Makes the new text far longer than the 64 bytes allowed below, so the write is sure to be
    // cut off.
    for (int i = 0; i < 200; ++i) c->SavedData().inventory.SetCount({Category::Skin, std::to_string(i)}, i);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays as it was, because an unprivileged
    // process could not raise it again afterwards.
    small.rlim_cur = 64;
    // Going over the limit sends SIGXFSZ, which by default ends the process. Ignored, it turns
    // into a failed write that SaveData can report. It must be set before the limit drops and put
    // back after the limit is restored.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    c->SaveData();
    // The limit covers the whole process, including any log or report file of the test run, so it
    // is lifted before the first check.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(log.Count(LogLevel::Error,
                        "PersitantDataUtils.SaveData: write " + (folder.path() / "save.json").string()),
              1);
    // The old content survives because the new text goes to a temporary file and takes over the
    // real name only once it is complete.
    EXPECT_EQ(folder.Read("save.json"), before);
    EXPECT_EQ(folder.FilesStartingWith("save.json.tmp").size(), 0u);
    // 1 Coins entry from the initial fill, 1 Level entry and 200 skins. The skin with count 0 is
    // an entry as well.
    EXPECT_EQ(c->SavedData().inventory.Count(), 202u);  // the record in memory is unchanged
    c->SaveData();                                      // and the next save goes through
    EXPECT_NE(folder.Read("save.json"), before);
}

TEST_F(PersistentDataTest, ResetWritesTheInitialRecordAndRemoveToleratesAMissingFile) {
    ProgressController* c = Controller();
    c->SavedData().inventory.SetCount({Category::Coins, ""}, 999);
    c->SavedData().audioEnabled = false;
    c->SaveData();
    // Reset replaces both the 999 coins and the cleared audio flag, and it writes the file itself
    // without a SaveData() call.
    c->ResetData();
    EXPECT_EQ(
        folder.Read("save.json"),
        R"({"inventory":{"keys":[{"type":0,"id":""}],"values":[50]},"vibrationEnabled":true,"audioEnabled":true})");
    PersitantDataUtils::RemoveData("save.json");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "save.json"));
    // The file is already gone, and removing it again must not log an error.
    PersitantDataUtils::RemoveData("save.json");
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

TEST_F(PersistentDataTest, AThrowingListenerIsLoggedAndTheSaveGoesOn) {
    ProgressController* c = Controller();
    // Creates the record before the throwing listener is added. The first access also raises the
    // event, so with the listener already there the error would be logged twice.
    c->SavedData();
    c->onStoredPlayerDataUpdated.Add([] { throw std::runtime_error("listener broke"); });
    c->SavedData().audioEnabled = false;
    // The exception from the listener is caught and logged, so it does not reach this caller and
    // the changed flag still gets to the file.
    c->SaveData();
    EXPECT_EQ(log.Count(LogLevel::Error, "listener broke"), 1);
    EXPECT_NE(folder.Read("save.json").find("\"audioEnabled\":false"), std::string::npos);
}

TEST_F(PersistentDataTest, GetFullPathJoinsTheDataFolderAndTheSubPath) {
    // The path is built by joining alone: the folder "a" does not exist until SaveData creates it.
    EXPECT_EQ(PersitantDataUtils::GetFullPersitantPath("a/b.json"), folder.path().string() + "/a/b.json");
    Progress p;
    ASSERT_TRUE(PersitantDataUtils::SaveData("a/b.json", p));  // folders are created
    EXPECT_FALSE(PersitantDataUtils::SaveData("", p));
    EXPECT_EQ(log.Count(LogLevel::Error, "no file name given"), 1);
}

}  // namespace
