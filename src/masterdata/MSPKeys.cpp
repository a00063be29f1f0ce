/*
 * Reads the password, salt and IV from the settings and turns the two hexadecimal texts into
 * bytes. The settings are checked in that order and the first bad one ends the attempt, so at most
 * one reason is reported.
 */
#include "masterdata/MSPKeys.h"

#include "platform/core/Settings.h"

namespace duvuzev {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::array<uint8_t, 16>> MSPKeys::ParseHex16(std::string_view hex) {
    // The exact length also keeps the index 2 * i + 1, at most 31, inside the text.
    if (hex.size() != 32) return std::nullopt;
    std::array<uint8_t, 16> out{};
    for (size_t i = 0; i < 16; ++i) {
        int hi = hexDigit(hex[2 * i]);
        int lo = hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The first digit is the high half: '1f' gives 1 * 16 + 15 = 31.
        out[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return out;
}

std::optional<MSPKeys> MSPKeys::FromSettings(const engine::Settings& settings, std::string* whyNot) {
    // Callers may pass no whyNot; on success it is left untouched.
    auto refuse = [&](const char* why) -> std::optional<MSPKeys> {
        if (whyNot) *whyNot = why;
        return std::nullopt;
    };
    MSPKeys keys;
    keys.Pass = settings.getString("keys.data_password");
    if (keys.Pass.empty()) return refuse("keys.data_password is empty");
    auto salt = ParseHex16(settings.getString("keys.data_salt"));
    if (!salt) return refuse("keys.data_salt must be 32 hexadecimal digits");
    auto iv = ParseHex16(settings.getString("keys.data_iv"));
    if (!iv) return refuse("keys.data_iv must be 32 hexadecimal digits");
    keys.Salt = *salt;
    keys.IV = *iv;
    return keys;
}

}  // namespace duvuzev
