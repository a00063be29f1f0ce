#pragma once
// The two body operations of the game-server protocol. The key is read from the setting
// "keys.protocol_key" (32 hexadecimal digits, the words k[0]..k[3] in order) on every call;
// it is never logged, and no key object outlives a call.

#include "online/protocol/Protocol_Response_Root.h"
#include "online/protocol/ProtocolStatus.h"
#include "online/protocol/XTea.h"

#include <optional>
#include <string>
#include <string_view>

namespace duvuzev {

struct EncodeResult {
    ProtocolStatus status = ProtocolStatus::Ok;
    std::string body;  // Base64 text of the frame when status is Ok
    bool ok() const { return status == ProtocolStatus::Ok; }
};

struct DecodeResult {
    ProtocolStatus status = ProtocolStatus::Ok;
    std::string text;  // the deciphered text when status is Ok, else empty
    bool ok() const { return status == ProtocolStatus::Ok; }
};

struct ResponseDecode {
    ProtocolStatus status = ProtocolStatus::Ok;
    std::string text;               // the deciphered envelope text
    Protocol_Response_Root envelope;
    bool ok() const { return status == ProtocolStatus::Ok; }
};

class ProtocolUtil {
public:
    static constexpr std::string_view kKeySetting = "keys.protocol_key";

    // Exactly 32 hexadecimal digits (either case); anything else is refused.
    static std::optional<XTea::Words> ParseKey(std::string_view hex);
    static std::optional<XTea::Words> ProtocolKey();

    static EncodeResult EncryptString(std::string_view text);
    static EncodeResult EncryptString(std::string_view text, const XTea::Words& key);

    static DecodeResult DecryptString(std::string_view base64);
    static DecodeResult DecryptString(std::string_view base64, const XTea::Words& key);

    // DecryptString, then the text read as a response envelope.
    static ResponseDecode DecodeResponse(std::string_view base64);
    static ResponseDecode DecodeResponse(std::string_view base64, const XTea::Words& key);
};

}  // namespace duvuzev
