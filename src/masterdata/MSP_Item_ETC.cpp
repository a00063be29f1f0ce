/*
 * Instantiates the shared table converter for Item_ETC, whose five fields fill ten places.
 */
#include "masterdata/MSP_Item_ETC.h"

#include "masterdata/MSPConverter.h"

namespace duvuzev {

std::vector<uint8_t> MSP_Item_ETC::ConvertData(const MSPRows& rows) { return MSPConvertTable<MSP_Item_ETC>(rows); }

}  // namespace duvuzev
