#pragma once
// The cross-promotion request record: {"gameID":...,"realDeviceID":...,"platform":...}.

#include <optional>
#include <string>

namespace duvuzev {

struct REQ_Crosspromotion {
    std::string gameID;
    std::optional<std::string> realDeviceID;  // null on iOS
    std::string platform;

    std::string ToJson() const;
};

}  // namespace duvuzev
