#pragma once
// What the local game server answers, one entry per protocol request in arrival order.
// When the script is used up the default answer is given.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duvuzev {

struct ScriptedAnswer {
    enum class Body {
        Envelope,    // a proper response envelope under the protocol key
        Garbage,     // text that is not Base64
        ShortFrame,  // Base64 of a frame too short to hold a block
        WrongKey,    // a proper envelope enciphered under another key
        Raw,         // `raw` sent as it is
    };

    int httpStatus = 200;
    int32_t rCode = 0;
    std::string jsonProtocol = "{}";
    int64_t runTime = 1;
    Body body = Body::Envelope;
    std::string raw;
    int delayMs = 0;  // waited before answering (cut short when the server stops)
};

// Reads a JSON array of answers, each an object with any of the members
// "status", "rCode", "JSONProtocol", "RunTime", "body" ("envelope", "garbage",
// "short", "wrongkey", "raw"), "raw" and "delay_ms". Empty with a reason on a bad text.
std::optional<std::vector<ScriptedAnswer>> ParseScript(std::string_view json, std::string& why);

}  // namespace duvuzev
