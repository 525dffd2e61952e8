#include <string_view>
#include <vector>

#include "fuzz/Checks.h"
#include "game/ground/Base64.h"

namespace fuzzchecks {

std::string CheckBase64(Bytes input) {
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    // Text that decodes is canonical once re-encoded, and the bytes survive the round.
    if (auto bytes = Base64::Decode(text)) {
        const std::string encoded = Base64::Encode(*bytes);
        auto again = Base64::Decode(encoded);
        if (!again || *again != *bytes) return "decoded bytes do not survive an encode and a decode";
        if (encoded.size() != text.size()) return "decoded text re-encodes to another length";
    }
    // Any bytes at all survive an encode and a decode.
    const std::vector<uint8_t> bytes(input.begin(), input.end());
    auto decoded = Base64::Decode(Base64::Encode(bytes));
    if (!decoded || *decoded != bytes) return "bytes do not survive an encode and a decode";
    return "";
}

}  // namespace fuzzchecks
