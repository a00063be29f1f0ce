/*
 * Writes and reads the request envelope; the inner record travels as a JSON text inside the JSON,
 * so it is parsed separately.
 */
#include "online/protocol/Protocol_Request_Root.h"

#include "online/protocol/ProtocolJson.h"

namespace duvuzev {

std::string Protocol_Request_Root::ToJson() const {
    OrderedJson j;
    j["ProtocolType"] = static_cast<int32_t>(ProtocolType);
    j["JSONProtocol"] = TextOrNull(JSONProtocol);
    return DumpCompact(j);
}

std::optional<Protocol_Request_Root> Protocol_Request_Root::Read(std::string_view text) {
    // With exceptions switched off, malformed text comes back as a discarded value.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto type = j.find("ProtocolType");
    // ReadInt32 lets a missing or null member pass, so this test is what makes the type mandatory.
    if (type == j.end() || !type->is_number_integer()) return std::nullopt;
    Protocol_Request_Root out;
    int32_t number = 0;
    if (!ReadInt32(j, "ProtocolType", number)) return std::nullopt;
    out.ProtocolType = static_cast<NetworkDefine::Protocol>(number);
    if (!ReadText(j, "JSONProtocol", out.JSONProtocol)) return std::nullopt;
    return out;
}

}  // namespace duvuzev
