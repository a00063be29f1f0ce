#pragma once
// The device's language and currency as the phone's locale service reports them. On this
// desktop they are settings: "platform.locale" (the language identifier, e.g. "ko-KR"; its
// region part is the region), "locale.language" (the language's name), "locale.currency_code"
// and "locale.currency_symbol". Values are reported as they are set.

#include <string>

namespace engine {

class Settings;

struct DeviceLocale {
    std::string languageId;      // "ko-KR"
    std::string language;        // "Korean"
    std::string region;          // "KR"
    std::string currencyCode;    // "KRW"
    std::string currencySymbol;  // "₩"

    static DeviceLocale fromSettings(const Settings& settings);
    // From the current engine's settings.
    static DeviceLocale current();
};

}  // namespace engine
