// Localisation: the look-up rule and its markers, the composite format, choosing a
// language (device language, fall-back, duplicates, empty list) and reading locale data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/ScopedEnv.h"
#include "engine/reflect/Assets.h"
#include "toolkit/services/LocaleDef.h"
#include "toolkit/services/LocalesList.h"
#include "toolkit/services/LocalizationManager.h"
#include "toolkit/services/LocalizationUtils.h"

namespace {

using engine::LogLevel;
using engine::SystemLanguage;
using Tessel::Localization::LocaleDef;
using Tessel::Localization::LocalesList;
using Tessel::Localization::LocalizationManager;
using Tessel::Localization::LocalizationUtils;

// The texts are added in the order given, and the language set here is what SetLanguage matches
// on.
LocaleDef MakeLocale(SystemLanguage language, std::string code,
                     std::vector<std::pair<std::string, std::string>> texts) {
    LocaleDef locale;
    locale.language = language;
    locale.languageCode = std::move(code);
    for (auto& [key, text] : texts) locale.keys.Add(key, text);
    return locale;
}

// Two rules of order show here. An empty key gives an empty text even with no locale, so that test
// comes before the one for a null locale. What decides between text and marker is whether the key
// exists, not whether its text is empty: "EMPTY" gives "", while "MISSING" comes back between #
// signs.
TEST(LocalizationUtilsTest, LookUpGivesTheTextOrAVisibleMarker) {
    const LocaleDef english = MakeLocale(SystemLanguage::English, "EN", {{"PLAY", "Play"}, {"EMPTY", ""}});
    struct Case {
        const LocaleDef* locale;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {&english, "PLAY", "Play"},   {&english, "EMPTY", ""},
        {&english, "", ""},           {nullptr, "", ""},
        {nullptr, "PLAY", "#####"},   {&english, "MISSING", "#MISSING#"},
        {&english, "play", "#play#"},  // keys are case-sensitive
    };
    for (const Case& c : cases) EXPECT_EQ(LocalizationUtils::Localize(c.locale, c.key), c.shown) << c.key;
}

// A mismatch means a placeholder with no argument behind it or a malformed brace. Surplus
// arguments are accepted: "no placeholder" ignores both, and "{0}" alone would ignore the second.
TEST(LocalizationUtilsTest, CompositeFormatFillsNumberedPlaceholdersOrRefusesAMismatch) {
    const std::vector<std::string> two = {"3", "10"};
    struct Case {
        const char* format;
        std::optional<std::string> result;
    };
    // With the arguments "3" and "10", "{1}/{0}/{1}" may repeat and reorder them to give
    // "10/3/10". Doubled braces are literal, so "{{0}} is {0}" becomes "{0} is 3". "{2}" fails
    // because the highest index is 1.
    const Case cases[] = {
        {"{0} of {1}", "3 of 10"},
        {"{1}/{0}/{1}", "10/3/10"},
        {"no placeholder", "no placeholder"},
        {"{{0}} is {0}", "{0} is 3"},
        {"", ""},
        {"{2}", std::nullopt},
        {"{", std::nullopt},
        {"}", std::nullopt},
        {"{0", std::nullopt},
        {"{x}", std::nullopt},
        {"{}", std::nullopt},
        {"{-1}", std::nullopt},
    };
    // Formatting into a kept string gives the same, whatever the string held before.
    const std::string_view twoViews[] = {"3", "10"};
    // The start text is longer than any expected result, so a formatter that overwrote without
    // first emptying the string would leave a visible tail. The same string then passes through
    // all cases, including those after a refusal.
    std::string kept = "left over from an earlier, longer text";
    for (const Case& c : cases) {
        EXPECT_EQ(LocalizationUtils::Format(c.format, two), c.result) << c.format;
        const bool fits = LocalizationUtils::FormatInto(kept, c.format, twoViews);
        EXPECT_EQ(fits, c.result.has_value()) << c.format;
        // EXPECT_EQ above does not stop the test, so both conditions are checked before the
        // optional is dereferenced. What a refused format leaves in the string is not tested.
        if (fits && c.result) EXPECT_EQ(kept, *c.result) << c.format;
    }
}

// Spanish appears twice in the list on purpose, which makes list order decide between the two.
// Only English has "TWO", the text with placeholders.
class LocalizationManagerTest : public ::testing::Test {
protected:
    LocalizationManagerTest() {
        english = MakeLocale(SystemLanguage::English, "EN", {{"HELLO", "Hello"}, {"TWO", "{0} and {1}"}});
        spanish = MakeLocale(SystemLanguage::Spanish, "ES", {{"HELLO", "Hola"}});
        secondSpanish = MakeLocale(SystemLanguage::Spanish, "ES2", {{"HELLO", "Buenas"}});
        list.locales = {&english, &spanish, &secondSpanish};
    }

    // A manager whose fields are set before its creation runs.
    LocalizationManager* AddManager(bool autoSetLang) {
        engine::GameObject* go = engine.CreateGameObject("Localization");
        // Deactivating the object first holds back the component's creation step until
        // SetActive(true), by which time the list, the flag and the handler are in place.
        go->SetActive(false);
        auto* manager = go->AddComponent<LocalizationManager>();
        manager->localesList = &list;
        manager->autoSetLang = autoSetLang;
        // Subscribing before activation matters: a language chosen during creation is already
        // counted in `changes`.
        manager->OnLangChanged.Add([this] { ++changes; });
        go->SetActive(true);
        return manager;
    }

    engine::Engine engine;
    LocaleDef english, spanish, secondSpanish;
    LocalesList list;
    int changes = 0;
};

// The region in "es_MX" does not prevent a match with Spanish. Before the first SetLanguage call
// there is no locale, hence the "#####" marker.
TEST_F(LocalizationManagerTest, SetLanguagePicksTheFirstMatchOrTheDefaultAndAnnouncesIt) {
    testing_support::ScopedEnv device("LANDBRUSH_LANGUAGE", "es_MX");
    LocalizationManager* manager = AddManager(false);
    EXPECT_EQ(manager->CurrentLocale(), nullptr);
    EXPECT_EQ(manager->Localize("HELLO"), "#####");
    struct Case {
        SystemLanguage asked;
        const LocaleDef* chosen;
        const char* info;  // the fall-back line, or empty
    };
    // The order makes two cases select the locale that is already current: Unknown after Spanish,
    // and French after English. Each must still raise OnLangChanged once.
    const Case cases[] = {
        {SystemLanguage::Spanish, &spanish, ""},
        {SystemLanguage::Unknown, &spanish, ""},  // the device's language
        {SystemLanguage::English, &english, ""},
        {SystemLanguage::French, &english,
         "No specific locale found for languageFrench. Using default : English"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the messages of earlier cases out of the count.
        engine::LogCapture log;
        const int before = changes;
        manager->SetLanguage(c.asked);
        EXPECT_EQ(manager->CurrentLocale(), c.chosen) << engine::SystemLanguageName(c.asked);
        EXPECT_EQ(changes, before + 1);
        if (*c.info) {
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
            EXPECT_EQ(log.Entries()[0].message, c.info);
        } else {
            EXPECT_TRUE(log.Entries().empty());
        }
    }
    // Plain Localize does not touch placeholders; filling them is left to LocalizeFormat.
    EXPECT_EQ(manager->Localize("TWO"), "{0} and {1}");
}

TEST_F(LocalizationManagerTest, AutoSetLangChoosesTheDeviceLanguageAtCreation) {
    testing_support::ScopedEnv device("LANDBRUSH_LANGUAGE", "es");
    LocalizationManager* manager = AddManager(true);
    EXPECT_EQ(manager->CurrentLocale(), &spanish);
    EXPECT_EQ(manager->Localize("HELLO"), "Hola");
    EXPECT_EQ(changes, 1);
    // Test() reaches the running manager without being handed it. The three changes counted at the
    // end are creation, this call and TestLocale.
    english.Test();
    EXPECT_EQ(manager->Localize("HELLO"), "Hello");
    // SetLanguage(Spanish) stops at the first Spanish entry, so the second one is reached here by
    // passing the locale itself.
    manager->TestLocale(&secondSpanish);
    EXPECT_EQ(manager->Localize("HELLO"), "Buenas");
    EXPECT_EQ(changes, 3);
}

TEST_F(LocalizationManagerTest, AnEmptyListLeavesNoLanguageAndRaisesNothing) {
    LocalizationManager* manager = AddManager(false);
    manager->SetLanguage(SystemLanguage::English);
    // The list is emptied after a successful choice, to show that a failed SetLanguage also drops
    // the locale chosen earlier instead of keeping it.
    list.locales.clear();
    engine::LogCapture log;
    manager->SetLanguage(SystemLanguage::English);
    EXPECT_EQ(log.Count(LogLevel::Error, "No locale defined"), 1);
    EXPECT_EQ(manager->CurrentLocale(), nullptr);
    EXPECT_EQ(changes, 1);  // only the first, successful change
    EXPECT_EQ(manager->Localize("HELLO"), "#####");
    EXPECT_EQ(manager->Localize(""), "");
}

TEST_F(LocalizationManagerTest, LocalizeFormatWarnsAndKeepsTheRawTextWhenArgumentsDoNotFit) {
    LocalizationManager* manager = AddManager(false);
    manager->SetLanguage(SystemLanguage::English);
    EXPECT_EQ(manager->LocalizeFormat("TWO", {"cats", "dogs"}), "cats and dogs");
    engine::LogCapture log;
    // "{1}" has no argument here, so the whole text comes back unformatted, with "{0}" unfilled
    // too, and one warning names the key.
    EXPECT_EQ(manager->LocalizeFormat("TWO", {"cats"}), "{0} and {1}");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].message, "Locale key TWO does not match the required format");
    EXPECT_EQ(manager->LocalizeFormat("NOPE", {}), "#NOPE#");
}

// Locale files: the authored form reads back, and bad data names the file, field and reason.
TEST(LocaleDefTest, ReadsTheAuthoredFormAndReportsBadData) {
    engine::Engine engine;
    std::vector<std::string> errors;
    auto asset = engine.GetAssets().ParseAsset(
        engine::Json::parse(R"({"type": "LocaleDef", "language": "Russian", "languageCode": "RU",
                               "keys": {"PLAY": "Играть", "LEVEL": "Уровень {0}"}})"),
        "locales/ru.json", &engine::TypeOf<LocaleDef>(), errors);
    ASSERT_TRUE(asset) << (errors.empty() ? "" : errors[0]);
    // The pointer borrows from `asset`, which has to stay alive while `russian` is used.
    const auto* russian = dynamic_cast<const LocaleDef*>(asset.get());
    EXPECT_EQ(russian->language, SystemLanguage::Russian);
    EXPECT_EQ(LocalizationUtils::Localize(russian, "PLAY"), "Играть");
    // Alphabetical order would put "LEVEL" first, so this fails if the keys get sorted.
    EXPECT_EQ(russian->keys.begin()->first, "PLAY");  // file order kept

    struct Case {
        const char* json;
        const char* error;
    };
    // Only the first error is compared. The second case therefore also shows that a numeric
    // language raises no error ahead of the one for keys, and the third that a missing language
    // does not either.
    const Case cases[] = {
        {R"({"type": "LocaleDef", "language": "Klingon", "keys": {}})",
         "language: unknown language \"Klingon\""},
        {R"({"type": "LocaleDef", "language": 8, "keys": ["PLAY"]})",
         "keys: expected an object from key to text"},
        {R"({"type": "LocaleDef", "keys": {"PLAY": 3}})", "the text of \"PLAY\" is not a string"},
    };
    for (const Case& c : cases) {
        // Clearing makes errors[0] belong to the current case.
        errors.clear();
        EXPECT_FALSE(engine.GetAssets().ParseAsset(engine::Json::parse(c.json), "locales/bad.json",
                                                   &engine::TypeOf<LocaleDef>(), errors));
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_NE(errors[0].find("locales/bad.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

}  // namespace
