#pragma once
// The analytics module on the core hub: the child object "AppEventManager" with the holder and
// the sender, wired to Core::appEventManager. The composition root registers it.

#include "app/CoreExtensions.h"

namespace duvuzev {

CoreExtension AnalyticsCoreExtension();

}  // namespace duvuzev
