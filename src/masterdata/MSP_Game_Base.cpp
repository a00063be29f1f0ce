/*
 * Instantiates the shared table converter for Game_Base, so the header needs no MSPConverter.h.
 */
#include "masterdata/MSP_Game_Base.h"

#include "masterdata/MSPConverter.h"

namespace duvuzev {

std::vector<uint8_t> MSP_Game_Base::ConvertData(const MSPRows& rows) { return MSPConvertTable<MSP_Game_Base>(rows); }

}  // namespace duvuzev
