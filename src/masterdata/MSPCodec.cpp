/*
 * Turns tables and whole sets into MessagePack bytes and back by handing them to the formatter
 * that the shared GeneratedResolver returns for the type. Encoding collects the output in a local
 * MSPWriter and takes its buffer; decoding unpacks first and then builds typed objects from the
 * msgpack tree.
 */
#include "masterdata/MSPCodec.h"

#include "masterdata/GeneratedResolver.h"

namespace duvuzev {

template <class T>
std::vector<uint8_t> MSPEncodeTable(const MSPTable<T>* table) {
    MSPWriter writer;
    GeneratedResolver::Instance().GetFormatter<MSPTable<T>>()->Serialize(writer, table);
    return writer.take();
}

template <class T>
std::shared_ptr<MSPTable<T>> MSPDecodeTable(std::span<const uint8_t> plaintext) {
    // The handle owns the memory the object tree points into, so it has to outlive the Deserialize
    // call.
    msgpack::object_handle handle = MSPUnpack(plaintext);
    return GeneratedResolver::Instance().GetFormatter<MSPTable<T>>()->Deserialize(handle.get());
}

std::vector<uint8_t> MSPEncodeDictionarySet(const MSPDictionarySet* set) {
    MSPWriter writer;
    GeneratedResolver::Instance().GetFormatter<MSPDictionarySet>()->Serialize(writer, set);
    return writer.take();
}

std::shared_ptr<MSPDictionarySet> MSPDecodeDictionarySet(std::span<const uint8_t> plaintext) {
    msgpack::object_handle handle = MSPUnpack(plaintext);
    return GeneratedResolver::Instance().GetFormatter<MSPDictionarySet>()->Deserialize(handle.get());
}

// The templates are defined in this source file, so other sources can link only against the record
// types listed below.
#define DUVUZEV_MSP_CODEC(T)                                                       \
    template std::vector<uint8_t> MSPEncodeTable<T>(const MSPTable<T>* table); \
    template std::shared_ptr<MSPTable<T>> MSPDecodeTable<T>(std::span<const uint8_t> plaintext);

DUVUZEV_MSP_CODEC(MSP_Status_Type)
DUVUZEV_MSP_CODEC(MSP_Status_Growth)
DUVUZEV_MSP_CODEC(MSP_Character)
DUVUZEV_MSP_CODEC(MSP_Game_Base)
DUVUZEV_MSP_CODEC(MSP_AI_Type)
DUVUZEV_MSP_CODEC(MSP_InGameAction_Type)
DUVUZEV_MSP_CODEC(MSP_Item_ETC)
DUVUZEV_MSP_CODEC(MSP_Ability_Type)

#undef DUVUZEV_MSP_CODEC

}  // namespace duvuzev
