/*
 * Describes analytics as a core extension without an init step: build makes a child object with
 * the holder and the sender, and the holder starts the sender in its own onStart.
 */
#include "online/analytics/AnalyticsModule.h"

#include "app/Core.h"
#include "online/analytics/AppEventManager.h"
#include "online/analytics/AppEventManager_BF77.h"
#include "platform/core/Engine.h"

namespace duvuzev {

CoreExtension analyticsCoreExtension() {
    return {.name = "analytics", .build = [](engine::Engine& e, engine::GameObject& coreObject, Core& core) {
                // SetInstance searches for this same name, so the two must stay equal.
                engine::GameObject* obj = e.createObject(AppEventManager::kObjectName, &coreObject);
                auto& holder = obj->addComponent<AppEventManager>();
                holder.appEventManager_BF77 = &obj->addComponent<AppEventManager_BF77>();
                core.appEventManager = &holder;
            }};
}

void registerAnalyticsModule(engine::Engine&) { CoreExtensions::Add(analyticsCoreExtension()); }

}  // namespace duvuzev
