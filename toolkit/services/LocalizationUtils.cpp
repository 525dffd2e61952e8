/*
 * Looks up a key's text in a locale and fills the numbered placeholders of a composite format.
 * Both formatting calls share one left-to-right scan that stops at the first misfit; inserted
 * arguments are not scanned for braces.
 */
#include "toolkit/services/LocalizationUtils.h"

#include "toolkit/services/LocaleDef.h"

namespace Tessel::Localization {

std::string LocalizationUtils::Localize(const LocaleDef* locale, std::string_view key) {
    // Tested before the locale, so an empty key gives empty text even while no language is set.
    if (key.empty()) return std::string(Empty);
    if (!locale) return std::string(NoLocale);
    if (const std::string* text = locale->keys.Find(std::string(key))) return *text;
    return "#" + std::string(key) + "#";
}

namespace {
template <class Arg>
bool FormatWith(std::string& out, std::string_view format, std::span<const Arg> args) {
    out.clear();
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return false;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // "{digits}": at least one digit, then the closing brace.
        size_t j = i + 1;
        size_t index = 0;
        // At most six digits are read, so index cannot overflow; a seventh stands where the brace
        // must be and the format is refused.
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i <= 6)
            index = index * 10 + static_cast<size_t>(format[j++] - '0');
        if (j == i + 1 || j >= format.size() || format[j] != '}' || index >= args.size()) return false;
        out += args[index];
        // For "{12}" at i = 0, j is 3, the closing brace; the loop's ++i then steps past it.
        i = j;
    }
    return true;
}
}  // namespace

std::optional<std::string> LocalizationUtils::Format(std::string_view format,
                                                     std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size() + 16);
    if (!FormatWith(out, format, args)) return std::nullopt;
    return out;
}

// Neither `format` nor `args` may view `out`, which is cleared before they are read.
bool LocalizationUtils::FormatInto(std::string& out, std::string_view format,
                                   std::span<const std::string_view> args) {
    return FormatWith(out, format, args);
}

}  // namespace Tessel::Localization
