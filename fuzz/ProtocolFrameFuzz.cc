// Feeds arbitrary bytes to the reading side of the game-server body: the Base64 text, the
// enciphered frame and its length word. Every outcome must be bytes or a refusal, never a crash,
// an overread or an unbounded allocation; what decodes must encode back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "online/protocol/Base64.h"
#include "online/protocol/XTea.h"

using namespace duvuzev;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto bytes = Base64Decode(text)) {
        // Strict decoding: only what an encoder writes is accepted, so it must round-trip.
        if (Base64Encode(*bytes) != text) std::abort();
    }
    const XTea tea(0xa650922au, 0xce26aacbu, 0x8b8bc6acu, 0x845ffc78u);
    (void)tea.DecryptBinary(std::span<const uint8_t>(data, size));
    (void)tea.DecryptBinaryWithBase64(text);
    return 0;
}
