// LocalizedText on its label: the markers, a key changed in code, a text created after a
// change of language, and the sample screen of shipped keys in every shipped language.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "engine/ui/Label.h"
#include "toolkit/services/LocaleDef.h"
#include "toolkit/services/LocalesList.h"
#include "toolkit/services/LocalizationManager.h"
#include "toolkit/services/LocalizedText.h"
#include "toolkit/ui/TextWrapper.h"
#include "toolkit/ui/UIIncrementableCounter.h"

namespace {

using engine::SystemLanguage;
using Tessel::Localization::LocaleDef;
using Tessel::Localization::LocalesList;
using Tessel::Localization::LocalizationManager;
using Tessel::Localization::LocalizedText;

// Follows a translated text from its key to the label on screen. The fixture builds a manager and
// text objects while they are inactive, sets their fields and then activates them, so that
// creation already sees the list and the key. The first frame writes the text; after that a change
// of language or key must show at once, without another tick. The second test does the same with
// the shipped locales and a screen template, comparing each label with the locale's own entry and
// checking that counters fill their translated format.
class LocalizedTextTest : public ::testing::Test {
protected:
    LocalizedTextTest() {
        english.language = SystemLanguage::English;
        english.keys.Add("PLAY", "Play");
        french.language = SystemLanguage::French;
        french.keys.Add("PLAY", "Jouer");
        list.locales = {&english, &french};
    }
    LocalizationManager* AddManager(const LocalesList* locales) {
        engine::GameObject* go = engine.CreateGameObject("Localization");
        go->SetActive(false);
        auto* manager = go->AddComponent<LocalizationManager>();
        manager->localesList = locales;
        go->SetActive(true);
        return manager;
    }
    // A label with its TextWrapper and LocalizedText, created with `key`.
    LocalizedText* AddText(const std::string& key, engine::Label*& label) {
        engine::GameObject* go = engine.CreateGameObject("Text " + key);
        // Held inactive until the label, the wrapper and the key are all in place, since
        // LocalizedText works on the components beside it.
        go->SetActive(false);
        label = go->AddComponent<engine::Label>();
        go->AddComponent<TextWrapper>();
        auto* text = go->AddComponent<LocalizedText>();
        text->key = key;
        go->SetActive(true);
        return text;
    }

    engine::Engine engine;
    LocaleDef english, french;
    LocalesList list;
};

TEST_F(LocalizedTextTest, ShowsTheKeysTextFromItsFirstFrameAndFollowsEveryChange) {
    engine::Label* orphanLabel = nullptr;
    // Added before a manager exists, so there is no locale to look the key up in.
    AddText("PLAY", orphanLabel);
    engine.Tick(0.01f);
    EXPECT_EQ(orphanLabel->text(), "#####");  // no manager, no language

    LocalizationManager* manager = AddManager(&list);
    manager->SetLanguage(SystemLanguage::French);
    engine::Label* label = nullptr;
    engine::Label* missing = nullptr;
    engine::Label* empty = nullptr;
    LocalizedText* text = AddText("PLAY", label);
    AddText("NOT_THERE", missing);
    AddText("", empty);
    // Written after activation but before the first tick. The label must still end up empty, which
    // shows that an empty key clears the label in that frame instead of leaving it alone.
    empty->SetText("stale");
    engine.Tick(0.01f);
    EXPECT_EQ(label->text(), "Jouer");
    EXPECT_EQ(missing->text(), "#NOT_THERE#");
    EXPECT_EQ(empty->text(), "");

    manager->SetLanguage(SystemLanguage::English);
    // Read without a tick in between: the label has to follow the language change within the
    // SetLanguage call, and likewise the ChangeKey calls below.
    EXPECT_EQ(label->text(), "Play");
    text->ChangeKey("OTHER");
    EXPECT_EQ(label->text(), "#OTHER#");
    text->ChangeKey("");
    EXPECT_EQ(label->text(), "");
}

// The sample screen places every shipped key the game's screens will show; in each shipped
// language every label shows that language's text, and the counters their framed value.
TEST_F(LocalizedTextTest, TheSampleScreenShowsEveryShippedLanguage) {
    const auto* shipped = engine.GetAssets().Load<LocalesList>("locales/locales.json");
    ASSERT_TRUE(shipped);
    LocalizationManager* manager = AddManager(shipped);
    const engine::GameObject* prototype =
        engine.GetAssets().LoadTemplate("testdata/ui/localized_screen.json");
    ASSERT_TRUE(prototype);
    engine::GameObject* screen = engine.Instantiate(*prototype);
    // Gives the new screen its first frame before its counters are initialised and its texts read.
    engine.Tick(0.01f);
    auto counters = screen->GetComponentsInChildren<Tessel::UI::UIIncrementableCounter>();
    // The exact count keeps the counter checks below from passing over an empty list; the lower
    // bound on the texts does the same for them.
    ASSERT_EQ(counters.size(), 3u);
    for (auto* counter : counters) counter->Init(12);
    auto texts = screen->GetComponentsInChildren<LocalizedText>();
    ASSERT_GT(texts.size(), 20u);
    for (const LocaleDef* locale : shipped->locales) {
        manager->SetLanguage(locale->language);
        // SetLanguage takes the first locale of a language, so this also fails if two shipped
        // locales share one.
        ASSERT_EQ(manager->CurrentLocale(), locale);
        for (LocalizedText* text : texts) {
            // Looked up directly in the locale, not through Localize, so a missing key stops the
            // test with its name instead of matching a marker on the label.
            const std::string* expected = locale->keys.Find(text->key);
            ASSERT_TRUE(expected) << locale->assetPath << " lacks " << text->key;
            EXPECT_EQ(text->GetComponent<engine::Label>()->text(), *expected) << locale->assetPath;
        }
        for (auto* counter : counters) {
            // The counter's format is itself translated, so the full text differs by language and
            // only its parts are checked. A format like "Level {0}" must show "Level 12". A '#'
            // would mean that the key was not found, and a '{' that the placeholder was not
            // filled.
            const std::string shown = counter->GetComponent<engine::Label>()->text();
            EXPECT_NE(shown.find("12"), std::string::npos) << locale->assetPath << ": " << shown;
            EXPECT_EQ(shown.find('#'), std::string::npos) << locale->assetPath << ": " << shown;
            EXPECT_EQ(shown.find('{'), std::string::npos) << locale->assetPath << ": " << shown;
        }
    }
}

}  // namespace
