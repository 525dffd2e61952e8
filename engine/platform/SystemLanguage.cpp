/*
 * Converts between SystemLanguage values, their names and locale strings. Names sit in an array
 * indexed by the enum's integer value, so going from value to name is an index and the reverse is
 * a search. A locale string is normalised, cut down to its language part and looked up in a table
 * of codes, except Chinese, which is decided by script or region. The tables are constant and no
 * state is kept between calls.
 */
#include "engine/platform/SystemLanguage.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

namespace {
// Position carries the meaning: entry 8, "English", names the enumerator whose value is 8. The
// order must match the enum exactly, because the assertion below compares only the count, and two
// swapped entries would compile yet mislabel both languages.
constexpr std::array<std::string_view, 44> kNames = {"Unknown",
                                                     "Arabic",
                                                     "Chinese",
                                                     "ChineseSimplified",
                                                     "ChineseTraditional",
                                                     "Czech",
                                                     "Danish",
                                                     "Dutch",
                                                     "English",
                                                     "Finnish",
                                                     "French",
                                                     "German",
                                                     "Greek",
                                                     "Hebrew",
                                                     "Hindi",
                                                     "Hungarian",
                                                     "Indonesian",
                                                     "Italian",
                                                     "Japanese",
                                                     "Korean",
                                                     "Norwegian",
                                                     "Polish",
                                                     "Portuguese",
                                                     "Romanian",
                                                     "Russian",
                                                     "Spanish",
                                                     "Swedish",
                                                     "Thai",
                                                     "Turkish",
                                                     "Ukrainian",
                                                     "Vietnamese",
                                                     "Afrikaans",
                                                     "Basque",
                                                     "Belarusian",
                                                     "Bulgarian",
                                                     "Catalan",
                                                     "Estonian",
                                                     "Faroese",
                                                     "Icelandic",
                                                     "Latvian",
                                                     "Lithuanian",
                                                     "SerboCroatian",
                                                     "Slovak",
                                                     "Slovenian"};
// With 44 names, Slovenian has to be 43. A language appended after it needs its name in the array
// and this line changed to the new last enumerator.
static_assert(kNames.size() == static_cast<size_t>(SystemLanguage::Slovenian) + 1, "a name per language");

// ISO 639-1 codes (and the older "iw", "in", "no", "sh" variants) of the listed languages;
// Serbian, Croatian and Bosnian all count as SerboCroatian.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"ar", SystemLanguage::Arabic},        {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hi", SystemLanguage::Hindi},
    {"hu", SystemLanguage::Hungarian},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},    {"af", SystemLanguage::Afrikaans},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"is", SystemLanguage::Icelandic},     {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, and bytes outside ASCII are
    // negative where char is signed, hence the cast to unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    // A negative value would wrap to a huge size_t, so the single upper bound check below catches
    // both ends and answers "Unknown".
    auto i = static_cast<size_t>(language);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

// The match is exact, case included: "english" gives nullopt. The name "Unknown" is found at index
// 0 and returns that value, so callers can tell it from an unrecognised name.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

// Accepts both locale names and language tags: "pt-BR" becomes "pt_br", then "pt", then
// Portuguese. The "C" locale becomes "c", which matches no code and gives Unknown, as does an
// empty string.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Drop the encoding and modifier: "fr_FR.UTF-8@euro" -> "fr_FR".
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::string tag = Lower(locale);
    for (char& c : tag)
        if (c == '-') c = '_';
    // Without an underscore find returns npos, and substr then keeps the whole tag, so "es" stays
    // "es".
    std::string language = tag.substr(0, tag.find('_'));
    // Handled ahead of the table, which has no "zh" entry, because the language code alone cannot
    // tell the written forms apart.
    if (language == "zh") {
        // Traditional script where the tag says so or the region uses it.
        std::string rest = tag.size() > 2 ? tag.substr(3) : "";
        // Here rest is what follows "zh_". The script may appear anywhere in it, but a region
        // counts only when it stands alone, so an explicit script wins: "zh_Hant_HK" is
        // Traditional through "hant", while "zh_Hans_HK" leaves "hans_hk", matches nothing here
        // and ends up Simplified.
        if (rest.find("hant") != std::string::npos || rest == "tw" || rest == "hk" || rest == "mo")
            return SystemLanguage::ChineseTraditional;
        // A bare "zh" names neither script nor region, so it stays the general value; what
        // remains, such as "cn" or "sg", counts as Simplified.
        if (rest.empty()) return SystemLanguage::Chinese;
        return SystemLanguage::ChineseSimplified;
    }
    // Codes are compared whole, so "fil" does not pass for "fi". Each code appears once, so the
    // table's order does not affect the result.
    for (const auto& [code, value] : kCodes)
        if (language == code) return value;
    return SystemLanguage::Unknown;
}

}  // namespace engine
