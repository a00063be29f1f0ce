// Feeds arbitrary text to the response envelope reader (the deciphered text of a server answer,
// which a damaged or hostile server controls): a read envelope or NotEnvelope, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "online/protocol/Protocol_Response_Root.h"

using namespace duvuzev;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Protocol_Response_Root envelope;
    if (Protocol_Response_Root::Read(std::string_view(reinterpret_cast<const char*>(data), size), envelope).ok()) {
        Protocol_Response_Root again;
        (void)Protocol_Response_Root::Read(envelope.ToJson(), again);
    }
    return 0;
}
