/*
 * Fills a locale record from settings strings, deriving only the region, from the language
 * identifier.
 */
#include "platform/device/DeviceLocale.h"

#include "platform/core/Settings.h"

namespace engine {

DeviceLocale DeviceLocale::fromSettings(const Settings& s) {
    DeviceLocale l;
    l.languageId = s.getString("platform.locale");
    l.language = s.getString("locale.language");
    // Everything after the first dash or underscore: "ko_KR" gives "KR"; with neither, region
    // stays empty.
    if (auto dash = l.languageId.find_first_of("-_"); dash != std::string::npos) l.region = l.languageId.substr(dash + 1);
    l.currencyCode = s.getString("locale.currency_code");
    l.currencySymbol = s.getString("locale.currency_symbol");
    return l;
}

DeviceLocale DeviceLocale::current() { return fromSettings(settings()); }

}  // namespace engine
