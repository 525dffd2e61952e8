#pragma once
// LocalizationUtils: the look-up rule of every localised text, and the composite format
// ("{0} of {1}") that formatted texts use.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Tessel::Localization {

class LocaleDef;

class LocalizationUtils {
public:
    static constexpr std::string_view NoLocale = "#####";  // shown when no language is set
    static constexpr std::string_view Empty = "";

    // Empty key: Empty. No locale: NoLocale. A key the locale lacks: "#" key "#" (so a
    // missing text is visible on screen). Otherwise the locale's text.
    static std::string Localize(const LocaleDef* locale, std::string_view key);

    // `format` with each "{n}" replaced by args[n] ("{{" and "}}" stand for braces), or
    // nullopt when the format does not fit the arguments (an index without argument, a
    // brace that opens or closes nothing).
    static std::optional<std::string> Format(std::string_view format, std::span<const std::string> args);
    // The same into `out` (its room reused, so that a label refreshed every frame allocates
    // nothing); false, with `out` unspecified, when the format does not fit.
    static bool FormatInto(std::string& out, std::string_view format, std::span<const std::string_view> args);
};

}  // namespace Tessel::Localization
