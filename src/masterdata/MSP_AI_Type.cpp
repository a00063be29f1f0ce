#include "masterdata/MSP_AI_Type.h"

#include "masterdata/MSPConverter.h"

namespace duvuzev {

std::vector<uint8_t> MSP_AI_Type::ConvertData(const MSPRows& rows) { return MSPConvertTable<MSP_AI_Type>(rows); }

}  // namespace duvuzev
