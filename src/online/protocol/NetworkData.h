#pragma once
// One queued game-server request.

#include "online/protocol/NetworkDefine.h"

#include <string>

namespace duvuzev {

struct NetworkData {
    std::string ProtocolName;  // "Protocol_" + the protocol's name; answers are dispatched by it
    std::string JSONString;    // the request envelope's JSON text, before enciphering
    NetworkDefine::LoadingType LoadingType = NetworkDefine::LoadingType::Full;

    // Both texts are set: only such a request is queued.
    bool IsAvailable() const { return !ProtocolName.empty() && !JSONString.empty(); }

    // {"ProtocolName":...,"JSONString":...,"LoadingType":n}, for the log and crash reports.
    std::string ToJson() const;
};

}  // namespace duvuzev
