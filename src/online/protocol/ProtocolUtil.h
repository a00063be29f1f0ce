#pragma once
// The two body operations of the game-server protocol. The key is read from the setting
// "keys.protocol_key" (32 hexadecimal digits, the words k[0]..k[3] in order) on every call;
// it is never logged, and no key object outlives a call.
//
// Besides the two body operations the game server's toolbox has a few more that the client
// does not call on the wire: the binary frame under the protocol key, the same frame under a
// ticket key (a ticket number combined by exclusive or with four magic words, the secret setting
// "keys.protocol_magic", 32 hex digits), and the server-time conversions on the clock service.

#include "online/protocol/Protocol_Response_Root.h"
#include "online/protocol/ProtocolStatus.h"
#include "online/protocol/XTea.h"

#include "platform/storage/DateTime.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>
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

    static constexpr std::string_view kMagicSetting = "keys.protocol_magic";

    // The frame of the bytes under the protocol key; empty when the key setting is unusable or
    // the bytes do not fit the length word.
    static std::vector<uint8_t> EncryptBinary(std::span<const uint8_t> clear);
    static FrameResult DecryptBinary(std::span<const uint8_t> frame);
    // The same frame under the key of a ticket: word i = ticketHash ^ magic(i + 1).
    static std::vector<uint8_t> EncryptBinary(uint32_t ticketHash, std::span<const uint8_t> clear);
    static FrameResult DecryptBinary(uint32_t ticketHash, std::span<const uint8_t> frame);
    // magic1..magic4 for 1..4; 0 for any other number (and when the setting is unusable).
    static uint32_t GetMagicKey(int num);

    // Whole seconds from 1970-01-01 to now (UTC), as the server counts them.
    static uint32_t GetServerTimeSecond();
    static engine::DateTime GetServerTime();
    // "yyyy-MM-dd HH:mm:ss", and back; the reading refuses anything else.
    static std::string ConvertTimestamp(const engine::DateTime& time);
    static std::optional<engine::DateTime> ConvertDateTime(std::string_view text);
};

}  // namespace duvuzev
