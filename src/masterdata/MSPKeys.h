#pragma once
// The three secrets of the master-data envelope: the password text, the PBKDF2 salt and the
// AES IV. They are settings ("keys.data_password", "keys.data_salt", "keys.data_iv"; salt
// and IV as 32 hexadecimal digits) whose defaults are the build's values, shared by the
// game and the data tool. Never logged or shown.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Settings;
}

namespace duvuzev {

struct MSPKeys {
    std::string Pass;
    std::array<uint8_t, 16> Salt{};
    std::array<uint8_t, 16> IV{};

    // nullopt when a setting is malformed; `whyNot` then names the setting (never its value).
    static std::optional<MSPKeys> FromSettings(const engine::Settings& settings, std::string* whyNot = nullptr);
    static std::optional<std::array<uint8_t, 16>> ParseHex16(std::string_view hex);
};

}  // namespace duvuzev
