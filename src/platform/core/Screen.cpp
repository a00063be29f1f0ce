/*
 * Splits the locale at its first '-' or '_': "en_US" gives "en" and "US", "en" gives an empty
 * region.
 */
#include "platform/core/Screen.h"

namespace engine {

std::string Screen::language() const {
    auto dash = locale.find_first_of("-_");
    return dash == std::string::npos ? locale : locale.substr(0, dash);
}

std::string Screen::region() const {
    auto dash = locale.find_first_of("-_");
    return dash == std::string::npos ? std::string() : locale.substr(dash + 1);
}

}  // namespace engine
