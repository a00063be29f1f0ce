#pragma once
// Outcome of building or reading one protocol body. Every refusal has its own value so the
// request queue can name the cause in its error line (the body itself is never logged raw).

#include <string_view>

namespace duvuzev {

enum class ProtocolStatus {
    Ok,
    BadKey,            // the protocol-key setting is not 32 hexadecimal digits
    TextTooLong,       // a text whose length does not fit the 32-bit length word
    BadBase64,         // the body is not strict standard Base64
    FrameTooShort,     // fewer than 12 bytes: a length word and one block at the least
    BadBlockLength,    // the bytes after the length word are not whole 8-byte blocks
    LengthBeyondData,  // the length word names more bytes than were deciphered
    NotEnvelope,       // the deciphered text is not a response envelope
};

constexpr std::string_view ToText(ProtocolStatus s) {
    switch (s) {
    case ProtocolStatus::Ok: return "Ok";
    case ProtocolStatus::BadKey: return "protocol key setting is malformed";
    case ProtocolStatus::TextTooLong: return "text too long for a frame";
    case ProtocolStatus::BadBase64: return "body is not Base64";
    case ProtocolStatus::FrameTooShort: return "frame shorter than 12 bytes";
    case ProtocolStatus::BadBlockLength: return "frame is not whole 8-byte blocks";
    case ProtocolStatus::LengthBeyondData: return "length word beyond the data";
    case ProtocolStatus::NotEnvelope: return "text is not a response envelope";
    }
    return "unknown";
}

}  // namespace duvuzev
