#include "engine/reflect/JsonLimits.h"

#include <algorithm>

namespace engine {
namespace {

// The deepest nesting of arrays and objects in `text`, stopping once it passes `limit`;
// brackets inside strings do not count. Malformed text is the parser's to report.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

bool ParseJsonLimited(std::string_view text, const JsonLimits& limits, Json& out, std::string& error) {
    if (text.size() > limits.maxBytes) {
        error = "too large: " + std::to_string(text.size()) + " bytes, more than the limit of " +
                std::to_string(limits.maxBytes);
        return false;
    }
    if (NestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        error = "nested too deeply: more than " + std::to_string(limits.maxDepth) +
                " arrays and objects inside one another";
        return false;
    }
    try {
        out = Json::parse(text);
    } catch (const Json::exception& e) {
        error = std::string("malformed JSON: ") + e.what();
        return false;
    }
    return true;
}

}  // namespace engine
