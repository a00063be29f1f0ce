/*
 * Writes the request record as compact JSON, keeping the members in the order they are set.
 */
#include "online/crosspromotion/REQ_Crosspromotion.h"

#include <nlohmann/json.hpp>

namespace duvuzev {

std::string REQ_Crosspromotion::ToJson() const {
    nlohmann::ordered_json j;
    j["gameID"] = gameID;
    j["realDeviceID"] = realDeviceID ? nlohmann::ordered_json(*realDeviceID) : nlohmann::ordered_json(nullptr);
    j["platform"] = platform;
    // Invalid UTF-8 is replaced by U+FFFD; the default handler would throw instead.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace duvuzev
