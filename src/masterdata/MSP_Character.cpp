/*
 * Instantiates the shared table converter for Character, which keeps MSPConverter.h out of the
 * header.
 */
#include "masterdata/MSP_Character.h"

#include "masterdata/MSPConverter.h"

namespace duvuzev {

std::vector<uint8_t> MSP_Character::ConvertData(const MSPRows& rows) { return MSPConvertTable<MSP_Character>(rows); }

}  // namespace duvuzev
