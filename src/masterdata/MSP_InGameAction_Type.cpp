/*
 * Instantiates the shared table converter for InGameAction_Type, away from the header that
 * declares it.
 */
#include "masterdata/MSP_InGameAction_Type.h"

#include "masterdata/MSPConverter.h"

namespace duvuzev {

std::vector<uint8_t> MSP_InGameAction_Type::ConvertData(const MSPRows& rows) { return MSPConvertTable<MSP_InGameAction_Type>(rows); }

}  // namespace duvuzev
