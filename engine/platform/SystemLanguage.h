#pragma once
// The languages the device can report. Stored as integers in data: append new values at
// the end, never reorder.
#include <string_view>

namespace engine {

enum class SystemLanguage : int {
    Unknown = 0,
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// "French" for SystemLanguage::French; "Unknown" for values outside the list.
std::string_view SystemLanguageName(SystemLanguage language);
// From a POSIX locale name or a language tag: "fr_FR.UTF-8", "pt-BR", "zh_TW", "en".
// "C", "POSIX", empty and unlisted languages give Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

}  // namespace engine
