/*
 * Supplies the store type fixed at compile time, 51 when the build defines none; any value but 51
 * or 52 stops the compilation.
 */
#include "app/AppSwitch.h"

#ifndef DUVUZEV_APP_ID
#define DUVUZEV_APP_ID 51
#endif

namespace duvuzev {

static_assert(DUVUZEV_APP_ID == static_cast<int32_t>(AppSwitch::AppIDType::VEMO_005_Android) ||
                  DUVUZEV_APP_ID == static_cast<int32_t>(AppSwitch::AppIDType::VEMO_005_iOS),
              "the build's store type is 51 or 52");

int32_t AppSwitch::BuildAppID() { return DUVUZEV_APP_ID; }

}  // namespace duvuzev
