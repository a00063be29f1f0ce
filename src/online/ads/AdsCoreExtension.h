#pragma once
// The ad-mediation module on the core hub: AdMediationManager on the core object, wired to
// Core::adMediationManager, its Init at Core.Init's ad-mediation step. The composition root
// registers it.

#include "app/CoreExtensions.h"

namespace duvuzev {

CoreExtension AdsCoreExtension();

}  // namespace duvuzev
