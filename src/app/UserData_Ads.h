#pragma once
// The daily ticket state of one rewarded-ad placement, stored as JSON in the user data:
//   {"tick":0,"canViewCountPerTick":0,"tickCoolTime":0,"lastUpdateTime":"0001-01-01T00:00:00.0000000Z"}
// Fields by name in this order; the date in its round-trip text (its kind kept).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/DateTime.h"

namespace duvuzev {

struct UserData_Ads {
    int32_t tick = 0;                 // tickets left for the current day
    int32_t canViewCountPerTick = 0;  // views left in the current ticket
    int32_t tickCoolTime = 0;         // minutes after which a spent ticket refills
    engine::DateTime lastUpdateTime = engine::DateTime::minValue(engine::DateTimeKind::Utc);

    bool operator==(const UserData_Ads&) const = default;

    std::string ToJson() const;
    // nullopt for a text that is not such a record.
    static std::optional<UserData_Ads> FromJson(std::string_view json);
};

}  // namespace duvuzev
