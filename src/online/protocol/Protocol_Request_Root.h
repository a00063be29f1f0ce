#pragma once
// The request envelope: {"ProtocolType":n,"JSONProtocol":"<the request record's JSON>"}.

#include "online/protocol/NetworkDefine.h"

#include <optional>
#include <string>
#include <string_view>

namespace duvuzev {

struct Protocol_Request_Root {
    NetworkDefine::Protocol ProtocolType = NetworkDefine::Protocol::DUVUZEV_Crosspromotion;
    std::string JSONProtocol;

    std::string ToJson() const;

    // Strict reading for the server side: an object whose "ProtocolType" is an integer and
    // whose "JSONProtocol" is a text (or null); empty when the text is anything else.
    static std::optional<Protocol_Request_Root> Read(std::string_view text);
};

}  // namespace duvuzev
