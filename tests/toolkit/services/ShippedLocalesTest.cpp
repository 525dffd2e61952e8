// The shipped languages: each holds exactly the default locale's keys, with the same
// placeholders and no repeated key; every key is used by some asset, and every key an
// asset uses exists. "Used" means named by a LocalizedText's key or a localised counter's
// format in any JSON file under assets/ (code names no key of its own).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "toolkit/services/LocaleDef.h"
#include "toolkit/services/LocalesList.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::SystemLanguage;
using Tessel::Localization::LocaleDef;
using Tessel::Localization::LocalesList;

// Checks the shipped locale files against each other and against the assets that use them. The
// first locale in the list is the reference: the others must hold the same keys with the same
// placeholders. Repeated keys are counted while the raw file is parsed, since they are gone once
// it is loaded. For usage, the asset folder is walked and CollectUsedKeys gathers each key with
// the files naming it, and this map is then compared with the reference in both directions.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returned as a set, so translations may reorder or repeat placeholders: "{1} of {0}, {0}" and
// "{0}/{1}" both give {0} and {1}. Only braces around digits count.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
        found.insert(it->str());
    return found;
}

// Keys named by the components of one JSON tree (templates, scenes and overrides alike).
void CollectUsedKeys(const Json& j, const std::string& file,
                     std::map<std::string, std::set<std::string>>& used) {
    if (j.is_object()) {
        // A missing or non-text type becomes the empty string, which matches neither component
        // below.
        const std::string type =
            j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
        // Only the end of the type name is compared, so a name with a namespace in front matches
        // too.
        if (type.ends_with("LocalizedText") && j.contains("key") && j["key"].is_string())
            used[j["key"].get<std::string>()].insert(file);
        // The format is a key only when the counter is marked as localised. Without the flag it is
        // taken as literal text and skipped.
        if (type.ends_with("UIIncrementableCounter") && j.value("localized", false) &&
            j.contains("strFormat"))
            used[j["strFormat"].get<std::string>()].insert(file);
        // Goes on into the members even after a match, because components and child objects may
        // sit at any depth.
        for (const auto& [name, value] : j.items()) CollectUsedKeys(value, file, used);
    } else if (j.is_array()) {
        for (const Json& value : j) CollectUsedKeys(value, file, used);
    }
}

class ShippedLocalesTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Must stay below the engine, since members are initialised in declaration order and this one
    // loads through it. The tests check the pointer before they use it.
    const LocalesList* list = engine.GetAssets().Load<LocalesList>("locales/locales.json");
};

TEST_F(ShippedLocalesTest, SixLanguagesWithEnglishFirst) {
    ASSERT_TRUE(list);
    std::vector<SystemLanguage> languages;
    for (const LocaleDef* locale : list->locales) {
        languages.push_back(locale->language);
        EXPECT_FALSE(locale->languageCode.empty()) << locale->assetPath;
    }
    // Compares order as well as content: a language added, removed or moved fails here. English
    // has to lead because the first locale is the fall-back.
    EXPECT_EQ(languages, (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::French,
                                                      SystemLanguage::Spanish, SystemLanguage::German,
                                                      SystemLanguage::Portuguese, SystemLanguage::Russian}));
}

TEST_F(ShippedLocalesTest, EveryLocaleHoldsTheDefaultKeysWithTheirPlaceholders) {
    ASSERT_TRUE(list && !list->locales.empty());
    // The loop below also visits the reference itself, which is how its own empty texts are
    // caught.
    const LocaleDef& reference = *list->locales.front();
    for (const LocaleDef* locale : list->locales) {
        for (const auto& [key, text] : reference.keys) {
            const std::string* translated = locale->keys.Find(key);
            // Reports the key and moves on, so one run lists all the missing keys and the null
            // pointer is not read.
            if (!translated) {
                ADD_FAILURE() << locale->assetPath << ": key " << key << " is missing";
                continue;
            }
            EXPECT_FALSE(translated->empty()) << locale->assetPath << ": " << key << " is empty";
            EXPECT_EQ(Placeholders(*translated), Placeholders(text))
                << locale->assetPath << ": " << key << " has other placeholders than " << reference.assetPath
                << " (\"" << *translated << "\")";
        }
        // The opposite direction: together with the loop above, this makes the two sets of keys
        // equal.
        for (const auto& [key, text] : locale->keys)
            EXPECT_TRUE(reference.keys.ContainsKey(key))
                << locale->assetPath << ": key " << key << " is not in " << reference.assetPath;
    }
}

// A key written twice in a file would silently lose one text when read.
TEST_F(ShippedLocalesTest, NoLocaleFileRepeatsAKey) {
    ASSERT_TRUE(list);
    for (const LocaleDef* locale : list->locales) {
        std::map<std::string, int> seen;
        // The parser calls this for each key as it is read, before a repeated key overwrites the
        // earlier one in the finished object.
        Json::parser_callback_t count = [&](int depth, Json::parse_event_t event, Json& parsed) {
            // Keys of the outer object, such as "language", arrive at depth 1, and those inside
            // "keys" at depth 2.
            if (event == Json::parse_event_t::key && depth == 2) ++seen[parsed.get<std::string>()];
            // Returning false would drop the element from the result, and the check for "keys"
            // below would then fail.
            return true;
        };
        const Json parsed = Json::parse(ReadFile(engine.GetAssets().FullPath(locale->assetPath)), count);
        EXPECT_TRUE(parsed.contains("keys")) << locale->assetPath;
        for (const auto& [key, times] : seen) EXPECT_EQ(times, 1) << locale->assetPath << ": " << key;
    }
}

TEST_F(ShippedLocalesTest, EveryKeyIsUsedByAnAssetAndEveryUsedKeyExists) {
    ASSERT_TRUE(list && !list->locales.empty());
    const fs::path root = engine.GetAssets().Root();
    std::map<std::string, std::set<std::string>> used;  // key -> files naming it
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Made relative with forward slashes on each platform, so the folder prefixes tested here
        // and below match.
        const std::string file = fs::relative(entry.path(), root).generic_string();
        // Locale files define keys rather than use them, so they are left out.
        if (entry.path().extension() != ".json" || file.starts_with("locales/")) continue;
        CollectUsedKeys(Json::parse(ReadFile(entry.path())), file, used);
    }
    const LocaleDef& reference = *list->locales.front();
    // A key enters the map only together with a file, so the set is never empty and its first file
    // can be named.
    for (const auto& [key, files] : used)
        EXPECT_TRUE(reference.keys.ContainsKey(key))
            << *files.begin() << " names key " << key << ", which " << reference.assetPath << " lacks";
    std::vector<std::string> onlyInTestData;
    for (const auto& [key, text] : reference.keys) {
        auto it = used.find(key);
        if (it == used.end()) {
            ADD_FAILURE() << "key " << key << " of " << reference.assetPath << " is used by no asset";
            continue;
        }
        bool shipped = false;
        // One file outside testdata/ is enough to count the key as shipped.
        for (const std::string& file : it->second) shipped = shipped || !file.starts_with("testdata/");
        if (!shipped) onlyInTestData.push_back(key);
    }
    // Keys placed so far only by the sample screen under testdata/: the game's screens are
    // to take them over.
    std::string waiting;
    for (const std::string& key : onlyInTestData) waiting += (waiting.empty() ? "" : " ") + key;
    // Recorded and printed as information only; keys in this state do not fail the test.
    RecordProperty("keysOnlyInTestData", waiting);
    if (!waiting.empty()) std::cout << "Keys used only by test data so far: " << waiting << "\n";
}

}  // namespace
