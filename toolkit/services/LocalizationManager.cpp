/*
 * Keeps one current locale pointer and turns keys into text through it. SetLanguage picks the
 * pointer from the list and TestLocale sets it directly; both then raise OnLangChanged, on which
 * followers read their texts again. Until one of them has chosen a locale, a non-empty key gives
 * the no-locale marker.
 */
#include "toolkit/services/LocalizationManager.h"

#include <imgui.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "toolkit/services/LocalizationUtils.h"

ENGINE_REGISTER_TYPE(Tessel::Localization::LocalizationManager);

namespace Tessel::Localization {

void LocalizationManager::AwakeInstance() {
    if (autoSetLang) SetLanguage(engine::Platform::GetSystemLanguage());
}

std::string LocalizationManager::Localize(std::string_view key) const {
    return LocalizationUtils::Localize(currentLocale, key);
}

std::string LocalizationManager::LocalizeInCurrent(std::string_view key) {
    const LocalizationManager* manager = Instance();
    return LocalizationUtils::Localize(manager ? manager->currentLocale : nullptr, key);
}

std::string LocalizationManager::LocalizeFormat(std::string_view key,
                                                const std::vector<std::string>& args) const {
    std::string text = Localize(key);
    if (std::optional<std::string> formatted = LocalizationUtils::Format(text, args)) return *formatted;
    engine::Log::Warning("Locale key " + std::string(key) + " does not match the required format");
    return text;
}

void LocalizationManager::SetLanguage(engine::SystemLanguage lang) {
    // Cleared first, so the early return leaves no locale and an old one cannot pass for a match
    // after the loop.
    currentLocale = nullptr;
    if (!localesList || localesList->locales.empty()) {
        engine::Log::Error("No locale defined");
        return;
    }
    // Resolved before the search, so a locale left at Unknown can match only when the device's
    // language is Unknown too.
    if (lang == engine::SystemLanguage::Unknown) lang = engine::Platform::GetSystemLanguage();
    for (const LocaleDef* locale : localesList->locales)
        if (locale && locale->language == lang) {
            currentLocale = locale;
            break;
        }
    if (!currentLocale) {
        currentLocale = localesList->locales.front();
        engine::Log::Info("No specific locale found for language" +
                          std::string(engine::SystemLanguageName(lang)) + ". Using default : " +
                          std::string(engine::SystemLanguageName(
                              currentLocale ? currentLocale->language : engine::SystemLanguage::Unknown)));
    }
    // Raised once the pointer is settled, because followers look their texts up during the call.
    // It is raised even when the same locale was chosen again.
    OnLangChanged.Invoke();
}

void LocalizationManager::TestLocale(const LocaleDef* locale) {
    // There is no check against localesList: a locale outside it, or null, becomes current as
    // well.
    currentLocale = locale;
    OnLangChanged.Invoke();
}

void LocalizationManager::DrawDebug() {
    if (!ImGui::GetCurrentContext() || !localesList) return;
    ImGui::BeginGroup();
    ImGui::TextUnformatted("Lang :");
    for (const LocaleDef* locale : localesList->locales) {
        if (!locale) continue;
        ImGui::SameLine();
        const bool current = locale == currentLocale;
        ImGui::PushStyleColor(ImGuiCol_Text, current ? ImVec4(0, 1, 0, 1) : ImVec4(1, 1, 1, 1));
        // The pointer is the ImGui ID, so two locales with the same languageCode still get
        // separate buttons.
        ImGui::PushID(locale);
        const bool pressed = ImGui::Button(locale->languageCode.c_str());
        ImGui::PopID();
        ImGui::PopStyleColor();
        // Selects by language, so if two locales share one, the button of the second makes the
        // first current.
        if (pressed) SetLanguage(locale->language);
    }
    ImGui::EndGroup();
}

}  // namespace Tessel::Localization
