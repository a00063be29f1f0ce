/*
 * Converts an ad ticket record to JSON text and back. Both directions must use the same field
 * names, and reading is all or nothing: no partly filled record is returned.
 */
#include "app/UserData_Ads.h"

#include <nlohmann/json.hpp>

namespace duvuzev {

std::string UserData_Ads::ToJson() const {
    // ordered_json keeps insertion order; the plain json type would sort the fields by name.
    nlohmann::ordered_json j;
    j["tick"] = tick;
    j["canViewCountPerTick"] = canViewCountPerTick;
    j["tickCoolTime"] = tickCoolTime;
    j["lastUpdateTime"] = lastUpdateTime.toRoundTripString();
    return j.dump();
}

std::optional<UserData_Ads> UserData_Ads::FromJson(std::string_view json) {
    try {
        auto j = nlohmann::json::parse(json);
        UserData_Ads r;
        // at() throws on a missing field and get() on an unsuitable type; the handler below turns
        // both into nullopt.
        r.tick = j.at("tick").get<int32_t>();
        r.canViewCountPerTick = j.at("canViewCountPerTick").get<int32_t>();
        r.tickCoolTime = j.at("tickCoolTime").get<int32_t>();
        auto date = engine::DateTime::parseRoundTrip(j.at("lastUpdateTime").get<std::string>());
        if (!date) return std::nullopt;
        r.lastUpdateTime = *date;
        return r;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace duvuzev
