/*
 * Converts bytes to Base64 text and back, three bytes to four characters. Both directions gather a
 * group in the low 24 bits of one integer and cut it into pieces of 6 or 8 bits. Decoding uses a
 * reverse table built at compile time from the encoder's own alphabet, so the two cannot drift
 * apart.
 */
#include "online/protocol/Base64.h"

#include <array>

namespace duvuzev {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Turns the alphabet round: 'A' gives 0 and '/' gives 63. Every byte outside it, '=' included,
// stays -1, which the decoder takes as a refusal.
constexpr std::array<int8_t, 256> makeReverse() {
    std::array<int8_t, 256> r{};
    for (auto& v : r) v = -1;
    for (int i = 0; i < 64; ++i) r[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return r;
}

constexpr std::array<int8_t, 256> kReverse = makeReverse();

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
    std::string out;
    // The exact length, rounded up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes 4D 61 6E make n = 0x4D616E, whose 6-bit pieces 19, 22, 5 and 46 give "TWFu".
        const uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back(kAlphabet[n & 63]);
    }
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        // Eight bits need two characters, the second filled up with four zero bits: 4D gives 19
        // and 16, so "TQ==".
        const uint32_t n = uint32_t{bytes[i]} << 16;
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.append("==");
    } else if (rest == 2) {
        // Sixteen bits need three characters, the third filled up with two zero bits: 4D 61 gives
        // "TWE=".
        const uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    // An empty text passes and decodes to an empty vector, not to nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        size_t fill = 0;
        if (last) {
            if (text[i + 3] == '=') ++fill;
            // The third character counts as fill only when the fourth does too; "TQ=A" keeps fill
            // at 0 and is refused by the table lookup.
            if (fill == 1 && text[i + 2] == '=') ++fill;
        }
        uint32_t n = 0;
        for (size_t j = 0; j < 4; ++j) {
            // A fill position adds six zero bits, so the real bits keep their places: "TQ==" gives
            // n = 0x4D0000.
            int8_t v = 0;
            if (j < 4 - fill) {
                v = kReverse[static_cast<uint8_t>(text[i + j])];
                if (v < 0) return std::nullopt;  // also catches '=' anywhere but the tail
            }
            n = (n << 6) | static_cast<uint32_t>(v);
        }
        // Bits under the fill must be zero, else two texts would decode to one byte string.
        if (fill == 1 && (n & 0xFF) != 0) return std::nullopt;
        // "TR==" gives n = 0x4D1000; its low 16 bits are not zero, so it is refused and only
        // "TQ==" stands for the byte 4D.
        if (fill == 2 && (n & 0xFFFF) != 0) return std::nullopt;
        out.push_back(static_cast<uint8_t>(n >> 16));
        if (fill < 2) out.push_back(static_cast<uint8_t>(n >> 8));
        if (fill < 1) out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

}  // namespace duvuzev
