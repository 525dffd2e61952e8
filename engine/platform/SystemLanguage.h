#pragma once
// The languages the device can report. Written in data by name ("French"); the integer
// values are kept for data that stores them: append new values at the end, never reorder.
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/TypeInfo.h"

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
    Afrikaans,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Estonian,
    Faroese,
    Icelandic,
    Latvian,
    Lithuanian,
    SerboCroatian,
    Slovak,
    Slovenian,
};

// "French" for SystemLanguage::French; "Unknown" for values outside the list.
std::string_view SystemLanguageName(SystemLanguage language);
// From a POSIX locale name or a language tag: "fr_FR.UTF-8", "pt-BR", "zh_TW", "en".
// "C", "POSIX", empty and unlisted languages give Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
// The value named `name` ("French", exact case), or nullopt.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);

// A language field is read from its name ("French") or its integer, and written by name.
template <>
struct ValueTraits<SystemLanguage> {
    static bool Read(SystemLanguage& v, const Json& j, ReadContext& ctx) {
        if (j.is_string()) {
            if (std::optional<SystemLanguage> named = SystemLanguageFromName(j.get<std::string>())) {
                v = *named;
                return true;
            }
            ctx.Error("unknown language \"" + j.get<std::string>() + "\"");
            return false;
        }
        int value = 0;
        if (!ValueTraits<int>::Read(value, j, ctx)) return false;
        v = static_cast<SystemLanguage>(value);
        return true;
    }
    static void Write(const SystemLanguage& v, Json& out, WriteContext&) { out = SystemLanguageName(v); }
    static void Copy(const SystemLanguage& from, SystemLanguage& to, CopyContext&) { to = from; }
};

}  // namespace engine
