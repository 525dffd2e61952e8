#pragma once
// LocalizationManager: the scene's one source of localised texts. It holds the current
// language (none until SetLanguage), answers look-ups through LocalizationUtils and raises
// OnLangChanged after every change of language. With autoSetLang it picks the device's
// language at creation. The choice is not stored: each start chooses again.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/SystemLanguage.h"
#include "toolkit/foundation/UniqueInstance.h"
#include "toolkit/services/LocaleDef.h"
#include "toolkit/services/LocalesList.h"

namespace Tessel::Localization {

class LocalizationManager final : public UniqueInstance<LocalizationManager> {
public:
    const LocalesList* localesList = nullptr;
    bool autoSetLang = false;
    engine::Event<> OnLangChanged;
    bool showDebug = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("localesList", &LocalizationManager::localesList);
        r.Field("autoSetLang", &LocalizationManager::autoSetLang);
        r.Field("OnLangChanged", &LocalizationManager::OnLangChanged);
        r.Field("showDebug", &LocalizationManager::showDebug);
    }

    const LocaleDef* CurrentLocale() const { return currentLocale; }

    std::string Localize(std::string_view key) const;
    // The text of `key` as a composite format filled with `args` ({0}, {1}, ...). A text
    // that does not fit the arguments is returned as it is, with the warning
    // "Locale key <key> does not match the required format".
    std::string LocalizeFormat(std::string_view key, const std::vector<std::string>& args) const;

    // The first locale of the list for `lang` (Unknown: the device's language), else the
    // first of the list; then OnLangChanged. An empty list leaves no language (error
    // "No locale defined") and raises nothing.
    void SetLanguage(engine::SystemLanguage lang);
    // Makes `locale` current at once and raises OnLangChanged.
    void TestLocale(const LocaleDef* locale);

    // The text of `key` in the registered manager's language; "#####" without a manager.
    static std::string LocalizeInCurrent(std::string_view key);
    // Calls object->method after every change of language of the registered manager;
    // false when there is none. StopFollowingLanguage undoes it.
    template <class T>
    static bool FollowLanguage(T* object, void (T::*method)()) {
        LocalizationManager* manager = Instance();
        if (manager) manager->OnLangChanged.Add(object, method);
        return manager != nullptr;
    }
    template <class T>
    static void StopFollowingLanguage(T* object, void (T::*method)()) {
        if (LocalizationManager* manager = Instance()) manager->OnLangChanged.Remove(object, method);
    }

    // One row of buttons, one per locale, for developers (Dear ImGui; call inside a frame).
    void DrawDebug();

protected:
    void AwakeInstance() override;

private:
    const LocaleDef* currentLocale = nullptr;
};

}  // namespace Tessel::Localization
