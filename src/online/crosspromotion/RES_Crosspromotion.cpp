/*
 * Reads the answer text into the record: the text as a whole must be a JSON object, while each
 * member is optional and is skipped when its type is wrong.
 */
#include "online/crosspromotion/RES_Crosspromotion.h"

#include <stdexcept>
#include <nlohmann/json.hpp>

namespace duvuzev {

namespace {
// A number or null under the name leaves out as it was; without the type test, get would throw.
void readText(const nlohmann::json& j, const char* name, std::string& out) {
    if (auto it = j.find(name); it != j.end() && it->is_string()) out = it->get<std::string>();
}
}  // namespace

RES_Crosspromotion RES_Crosspromotion::FromJson(std::string_view text) {
    // With exceptions off, a parse error comes back as a discarded value, so broken text and a
    // non-object such as [1] end in the same runtime_error.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("RES_Crosspromotion / unreadable answer");
    RES_Crosspromotion r;
    if (auto it = j.find("isFind"); it != j.end() && it->is_boolean()) r.isFind = it->get<bool>();
    readText(j, "gameID", r.gameID);
    readText(j, "platform", r.platform);
    readText(j, "gameTitle", r.gameTitle);
    readText(j, "imageURL", r.imageURL);
    readText(j, "videoURL", r.videoURL);
    readText(j, "storeURL", r.storeURL);
    return r;
}

}  // namespace duvuzev
