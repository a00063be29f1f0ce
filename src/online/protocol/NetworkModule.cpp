/*
 * Registers a build step that puts the request queue and its sender on the core object and the
 * overlay under it, then hands the core plain pointers to them.
 */
#include "online/protocol/NetworkModule.h"

#include "app/Core.h"
#include "online/protocol/NetworkDataList.h"
#include "online/protocol/NetworkLoadingUI.h"
#include "online/protocol/NetworkManager.h"
#include "platform/core/GameObject.h"

namespace duvuzev {

CoreExtension networkCoreExtension() {
    return {.name = "network", .build = [](engine::Engine&, engine::GameObject& coreObject, Core& core) {
                // The queue goes on before its sender, which looks for it on this object at
                // creation.
                core.networkDataList = &coreObject.addComponent<NetworkDataList>();
                core.networkManager = &coreObject.addComponent<NetworkManager>();
                core.networkLoadingUI = &NetworkLoadingUI::CreateUnder(coreObject);
            }};
}

void registerNetworkModule(engine::Engine&) { CoreExtensions::Add(networkCoreExtension()); }

}  // namespace duvuzev
