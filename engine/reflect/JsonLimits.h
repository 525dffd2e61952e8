#pragma once
// Parsing of JSON that comes from outside the code (assets, saves, snapshots) with limits
// on its size and nesting depth, checked before the library builds a value: a value
// nested without bound would overflow the stack when copied, and a huge one would take
// memory many times its size. Every failure of the library (malformed text, a number too
// large for a double) comes back as a reason; nothing throws.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/reflect/TypeInfo.h"

namespace engine {

struct JsonLimits {
    size_t maxBytes = size_t(32) << 20;
    int maxDepth = 256;  // arrays and objects inside one another
};

// Parses `text` into `out`. On failure returns false with `error` saying why (the caller
// names the file); `out` is then left as it was.
bool ParseJsonLimited(std::string_view text, const JsonLimits& limits, Json& out, std::string& error);

}  // namespace engine
