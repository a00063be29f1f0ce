// Feeds arbitrary text to the settings reader: the settings are changed, or a SettingsError
// says why not; the TOML library must never be handed text it cannot take.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Settings settings;
    try {
        settings.loadString(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.toml");
    } catch (const engine::SettingsError&) {
    }
    return 0;
}
