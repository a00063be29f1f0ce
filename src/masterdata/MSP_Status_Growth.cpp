/*
 * Instantiates the shared table converter for Status_Growth, so its header stays light.
 */
#include "masterdata/MSP_Status_Growth.h"

#include "masterdata/MSPConverter.h"

namespace duvuzev {

std::vector<uint8_t> MSP_Status_Growth::ConvertData(const MSPRows& rows) { return MSPConvertTable<MSP_Status_Growth>(rows); }

}  // namespace duvuzev
