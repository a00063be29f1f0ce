/*
 * Writes and reads a set of tables as a MessagePack array in which a table is identified by its
 * position alone. Serialize and Deserialize therefore have to agree on the order, and moving an
 * entry in one means moving it in the other. The work on each table is left to MSPTableFormat for
 * its record type.
 */
#include "masterdata/MSPDictionarySetFormatter.h"

#include "masterdata/MSPRecordFormatter.h"

namespace duvuzev {

void MSPDictionarySetFormatter::Serialize(MSPWriter& writer, const MSPDictionarySet* set) const {
    if (!set) {
        writer.writeNil();
        return;
    }
    // The header promises nine values, so exactly nine must follow: eight tables and the nil
    // between them. One too few would make a reader take the next bytes as part of this array.
    writer.writeArrayHeader(kArrayLength);
    MSPTableFormat<MSP_Status_Type>::Serialize(writer, set->MSP_Status_Type_Dictionary.get());
    MSPTableFormat<MSP_Status_Growth>::Serialize(writer, set->MSP_Status_Growth_Dictionary.get());
    MSPTableFormat<MSP_Ability_Type>::Serialize(writer, set->MSP_Ability_Type_Dictionary.get());
    MSPTableFormat<MSP_Character>::Serialize(writer, set->MSP_Character_Dictionary.get());
    MSPTableFormat<MSP_Item_ETC>::Serialize(writer, set->MSP_Item_ETC_Dictionary.get());
    // Keeps index 5 occupied; without it the last three tables would move down to 5, 6 and 7 and
    // be read into the wrong members.
    writer.writeNil();
    MSPTableFormat<MSP_AI_Type>::Serialize(writer, set->MSP_AI_Type_Dictionary.get());
    MSPTableFormat<MSP_Game_Base>::Serialize(writer, set->MSP_Game_Base_Dictionary.get());
    MSPTableFormat<MSP_InGameAction_Type>::Serialize(writer, set->MSP_InGameAction_Type_Dictionary.get());
}

std::shared_ptr<MSPDictionarySet> MSPDictionarySetFormatter::Deserialize(const msgpack::object& value) const {
    using msgpack::type::object_type;
    if (value.type == object_type::NIL) return nullptr;
    // The type is settled first because via.array is meaningful only for an array.
    if (value.type != object_type::ARRAY) MSPReadFail({"MSPDictionarySet", "(set)"}, "an array or nil", value);
    auto set = std::make_shared<MSPDictionarySet>();
    const auto& a = value.via.array;
    // The loop follows the length found, not kArrayLength: an array of three fills the first three
    // tables and leaves the other five null.
    for (uint32_t i = 0; i < a.size; ++i) {
        const msgpack::object& o = a.ptr[i];
        switch (i) {
        case 0: set->MSP_Status_Type_Dictionary = MSPTableFormat<MSP_Status_Type>::Deserialize(o); break;
        case 1: set->MSP_Status_Growth_Dictionary = MSPTableFormat<MSP_Status_Growth>::Deserialize(o); break;
        case 2: set->MSP_Ability_Type_Dictionary = MSPTableFormat<MSP_Ability_Type>::Deserialize(o); break;
        case 3: set->MSP_Character_Dictionary = MSPTableFormat<MSP_Character>::Deserialize(o); break;
        case 4: set->MSP_Item_ETC_Dictionary = MSPTableFormat<MSP_Item_ETC>::Deserialize(o); break;
        case 6: set->MSP_AI_Type_Dictionary = MSPTableFormat<MSP_AI_Type>::Deserialize(o); break;
        case 7: set->MSP_Game_Base_Dictionary = MSPTableFormat<MSP_Game_Base>::Deserialize(o); break;
        case 8: set->MSP_InGameAction_Type_Dictionary = MSPTableFormat<MSP_InGameAction_Type>::Deserialize(o); break;
        default: break;  // the reserved place and anything past the set's length
        }
    }
    return set;
}

}  // namespace duvuzev
