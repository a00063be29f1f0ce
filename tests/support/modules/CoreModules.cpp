/*
 * Hangs the popup module, then the network module, on the engine it is given.
 */
#include "support/modules/CoreModules.h"

#include "online/protocol/NetworkModule.h"
#include "ui/popups/PopupsModule.h"

namespace duvuzev::testing {

void registerCoreModules(engine::Engine& engine) {
    registerPopupsModule(engine);
    registerNetworkModule(engine);
}

}  // namespace duvuzev::testing
