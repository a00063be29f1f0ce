#pragma once
// The holder of the analytics: on its first frame it logs the platform analytics SDK's login
// event and the user property "SystemLanguage" (on phones), then starts the log-server sender
// (AppEventManager_BF77::Init). A scene singleton on the core's child object "AppEventManager".
//
// Lifetime: the instance is cleared when the component is disabled or destroyed.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class AppEventManager_BF77;

class AppEventManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "AppEventManager";

    engine::Ref<AppEventManager_BF77> appEventManager_BF77;

    // The object "AppEventManager"'s component, looked up while empty ("AppEventManager
    // Instance Null" when the object lacks it); nullptr without such an object.
    static AppEventManager* Instance();
    static void SetInstance();
    static void ResetForTests();
    // The sender of the current instance, or nullptr.
    static AppEventManager_BF77* Sender();

    void AttributionInit() {}

    void onStart() override;
    void onDisable() override;
    void onDestroy() override;

private:
    static engine::Ref<AppEventManager> _instance;
};

}  // namespace duvuzev
