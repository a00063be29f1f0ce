/*
 * Writes and reads the response envelope; reading accepts or refuses the text as a whole.
 */
#include "online/protocol/Protocol_Response_Root.h"

#include "online/protocol/ProtocolJson.h"

namespace duvuzev {

std::string Protocol_Response_Root::ToJson() const {
    OrderedJson j;
    j["rCode"] = static_cast<int32_t>(rCode);
    j["JSONProtocol"] = TextOrNull(JSONProtocol);
    j["Error"] = TextOrNull(Error);
    j["RunTime"] = RunTime;
    j["ServerTime"] = ServerTime;
    return DumpCompact(j);
}

ResponseRead Protocol_Response_Root::Read(std::string_view text, Protocol_Response_Root& out) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return {ProtocolStatus::NotEnvelope};
    // Filled apart from `out`, which is assigned only once every member has been read.
    Protocol_Response_Root r;
    int32_t code = 0;
    // The chain stops at the first member of the wrong kind. Missing members count as read, so {}
    // is accepted as Success with empty texts.
    const bool ok = ReadInt32(j, "rCode", code) && ReadText(j, "JSONProtocol", r.JSONProtocol) &&
                    ReadText(j, "Error", r.Error) && ReadInt64(j, "RunTime", r.RunTime) &&
                    ReadInt64(j, "ServerTime", r.ServerTime);
    if (!ok) return {ProtocolStatus::NotEnvelope};
    r.rCode = static_cast<NetworkDefine::ResponseCode>(code);
    out = std::move(r);
    return {ProtocolStatus::Ok};
}

}  // namespace duvuzev
