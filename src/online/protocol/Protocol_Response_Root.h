#pragma once
// The response envelope, read by exact member name. Missing members keep their defaults
// (rCode Success, empty texts, zero numbers); unknown members are ignored.

#include "online/protocol/NetworkDefine.h"
#include "online/protocol/ProtocolStatus.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace duvuzev {

struct Protocol_Response_Root;

struct ResponseRead {
    ProtocolStatus status = ProtocolStatus::Ok;
    bool ok() const { return status == ProtocolStatus::Ok; }
};

struct Protocol_Response_Root {
    NetworkDefine::ResponseCode rCode = NetworkDefine::ResponseCode::Success;
    std::string JSONProtocol;
    std::string Error;
    int64_t RunTime = 0;
    int64_t ServerTime = 0;

    // Written the same way as every record (the local game server answers with it).
    std::string ToJson() const;

    // NotEnvelope when the text is not a JSON object or a known member has the wrong kind
    // of value; `out` is left as it was then.
    static ResponseRead Read(std::string_view text, Protocol_Response_Root& out);
};

}  // namespace duvuzev
