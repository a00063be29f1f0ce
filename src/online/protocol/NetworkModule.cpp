#include "online/protocol/NetworkModule.h"

#include "app/Core.h"
#include "app/GameUtils.h"
#include "online/protocol/NetworkDataList.h"
#include "online/protocol/NetworkHooks.h"
#include "online/protocol/NetworkLoadingUI.h"
#include "online/protocol/NetworkManager.h"
#include "platform/core/GameObject.h"

namespace duvuzev {

CoreExtension networkCoreExtension() {
    return {.name = "network", .build = [](engine::Engine&, engine::GameObject& coreObject, Core& core) {
                core.networkDataList = &coreObject.addComponent<NetworkDataList>();
                core.networkManager = &coreObject.addComponent<NetworkManager>();
                core.networkLoadingUI = &NetworkLoadingUI::CreateUnder(coreObject);
            }};
}

void registerNetworkModule(engine::Engine&) {
    NetworkHooks hooks = NetworkHooks::Defaults();
    hooks.debugLog = [](std::string_view l) { GameUtils::Log(l); };
    hooks.errorLog = [](std::string_view l) { GameUtils::Error(l); };
    NetworkHooks::Set(std::move(hooks));
    CoreExtensions::Add(networkCoreExtension());
}

}  // namespace duvuzev
