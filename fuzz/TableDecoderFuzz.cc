// Feeds arbitrary bytes to the table decoders: every outcome must be a table or an
// MSPDecodeError, never a crash, a hang or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <span>

#include "masterdata/MSPCodec.h"

using namespace duvuzev;

template <class T>
static void decode(std::span<const uint8_t> bytes) {
    try {
        auto table = MSPDecodeTable<T>(bytes);
        if (table) (void)MSPEncodeTable<T>(table.get());
    } catch (const MSPDecodeError&) {
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the record kind so one corpus covers all of them.
    std::span<const uint8_t> bytes(data + 1, size - 1);
    switch (data[0] % 9) {
    case 0: decode<MSP_Status_Type>(bytes); break;
    case 1: decode<MSP_Status_Growth>(bytes); break;
    case 2: decode<MSP_Character>(bytes); break;
    case 3: decode<MSP_Game_Base>(bytes); break;
    case 4: decode<MSP_AI_Type>(bytes); break;
    case 5: decode<MSP_InGameAction_Type>(bytes); break;
    case 6: decode<MSP_Item_ETC>(bytes); break;
    case 7: decode<MSP_Ability_Type>(bytes); break;
    default:
        try {
            (void)MSPDecodeDictionarySet(bytes);
        } catch (const MSPDecodeError&) {
        }
    }
    return 0;
}
