/*
 * Instantiates the shared table converter for Status_Type, which keeps the template's include
 * here.
 */
#include "masterdata/MSP_Status_Type.h"

#include "masterdata/MSPConverter.h"

namespace duvuzev {

std::vector<uint8_t> MSP_Status_Type::ConvertData(const MSPRows& rows) { return MSPConvertTable<MSP_Status_Type>(rows); }

}  // namespace duvuzev
