#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' fill, no line breaks).
// Decoding is strict: a text that a standard encoder could not have produced is refused,
// so a damaged body is reported as such instead of decoding to different bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace duvuzev {

std::string Base64Encode(std::span<const uint8_t> bytes);

// Empty when the text holds a character outside the alphabet, white space, a length that is
// not a multiple of 4, misplaced '=' fill or non-zero bits under the fill.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace duvuzev
