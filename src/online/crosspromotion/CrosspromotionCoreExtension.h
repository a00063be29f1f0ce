#pragma once
// The cross-promotion module on the core hub: CrosspromotionManager on the core object
// (Core::crosspromotionManager), the popup and widget templates, and the request of the
// start-up's first step. The composition root registers it.

#include "app/CoreExtensions.h"

namespace duvuzev {

CoreExtension CrosspromotionCoreExtension();

}  // namespace duvuzev
