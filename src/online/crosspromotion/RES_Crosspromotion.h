#pragma once
// The cross-promotion answer record, read by member name; a missing member (or one of another
// type) keeps its default.

#include <string>
#include <string_view>

namespace duvuzev {

struct RES_Crosspromotion {
    bool isFind = false;
    std::string gameID;
    std::string platform;
    std::string gameTitle;
    std::string imageURL;
    std::string videoURL;
    std::string storeURL;

    // Throws std::runtime_error for a text that is not a JSON object.
    static RES_Crosspromotion FromJson(std::string_view text);
};

}  // namespace duvuzev
