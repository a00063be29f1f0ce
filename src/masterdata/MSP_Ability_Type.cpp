#include "masterdata/MSP_Ability_Type.h"

#include "masterdata/MSPConverter.h"

namespace duvuzev {

std::vector<uint8_t> MSP_Ability_Type::ConvertData(const MSPRows& rows) { return MSPConvertTable<MSP_Ability_Type>(rows); }

}  // namespace duvuzev
