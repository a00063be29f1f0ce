/*
 * Writes a queued request as one compact JSON text, with LoadingType as its number, 2 for Full.
 */
#include "online/protocol/NetworkData.h"

#include "online/protocol/ProtocolJson.h"

namespace duvuzev {

std::string NetworkData::ToJson() const {
    OrderedJson j;
    j["ProtocolName"] = TextOrNull(ProtocolName);
    j["JSONString"] = TextOrNull(JSONString);
    j["LoadingType"] = static_cast<int32_t>(LoadingType);
    return DumpCompact(j);
}

}  // namespace duvuzev
