#pragma once
// Base64 (RFC 4648, with padding) for bytes stored inside JSON text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Base64 {
std::string Encode(const std::vector<uint8_t>& bytes);
// The bytes, or nothing when `text` is not padded base64.
std::optional<std::vector<uint8_t>> Decode(std::string_view text);
}  // namespace Base64
