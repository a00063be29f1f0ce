#pragma once
// The number of each type the master-data codec has a formatter for, in the resolver's order:
// the eight table types (0-8, 6 reserved), the three list types (9-11), the eight record
// kinds (12-20, 18 reserved) and the set of tables (21). Worked out when the code is compiled:
// a lookup costs nothing at run time, and an unknown type is -1.

#include <cstdint>
#include <type_traits>

#include "masterdata/MSPDictionarySet.h"
#include "masterdata/MSPTable.h"
#include "masterdata/MSPValues.h"
#include "masterdata/MSP_AI_Type.h"
#include "masterdata/MSP_Ability_Type.h"
#include "masterdata/MSP_Character.h"
#include "masterdata/MSP_Game_Base.h"
#include "masterdata/MSP_InGameAction_Type.h"
#include "masterdata/MSP_Item_ETC.h"
#include "masterdata/MSP_Status_Growth.h"
#include "masterdata/MSP_Status_Type.h"

namespace duvuzev {

class GeneratedResolverGetFormatterHelper {
public:
    static constexpr int kLookupSize = 22;

    template <class T>
    static constexpr int lookup() {
        if constexpr (std::is_same_v<T, MSPTable<MSP_Ability_Type>>) return 0;
        else if constexpr (std::is_same_v<T, MSPTable<MSP_AI_Type>>) return 1;
        else if constexpr (std::is_same_v<T, MSPTable<MSP_Character>>) return 2;
        else if constexpr (std::is_same_v<T, MSPTable<MSP_Game_Base>>) return 3;
        else if constexpr (std::is_same_v<T, MSPTable<MSP_InGameAction_Type>>) return 4;
        else if constexpr (std::is_same_v<T, MSPTable<MSP_Item_ETC>>) return 5;
        else if constexpr (std::is_same_v<T, MSPTable<MSP_Status_Growth>>) return 7;
        else if constexpr (std::is_same_v<T, MSPTable<MSP_Status_Type>>) return 8;
        else if constexpr (std::is_same_v<T, MSPFloatList>) return 9;
        else if constexpr (std::is_same_v<T, MSPIntList>) return 10;
        else if constexpr (std::is_same_v<T, MSPTextList>) return 11;
        else if constexpr (std::is_same_v<T, MSP_Ability_Type>) return 12;
        else if constexpr (std::is_same_v<T, MSP_AI_Type>) return 13;
        else if constexpr (std::is_same_v<T, MSP_Character>) return 14;
        else if constexpr (std::is_same_v<T, MSP_Game_Base>) return 15;
        else if constexpr (std::is_same_v<T, MSP_InGameAction_Type>) return 16;
        else if constexpr (std::is_same_v<T, MSP_Item_ETC>) return 17;
        else if constexpr (std::is_same_v<T, MSP_Status_Growth>) return 19;
        else if constexpr (std::is_same_v<T, MSP_Status_Type>) return 20;
        else if constexpr (std::is_same_v<T, MSPDictionarySet>) return 21;
        else return -1;
    }
};

}  // namespace duvuzev
