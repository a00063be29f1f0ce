/*
 * Gives other code the analytics holder and its log sender. Instance and Sender look the holder up
 * by object name on first use and cache it in a static Ref, so both can return null and callers
 * must test for that. At start the holder reports the login on mobile platforms, then starts the
 * sender on every platform.
 */
#include "online/analytics/AppEventManager.h"

#include "app/GameUtils.h"
#include "online/analytics/AppEventManager_BF77.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceLocale.h"

namespace duvuzev {

engine::Ref<AppEventManager> AppEventManager::_instance;

namespace {
// The initializer runs for its side effect: it registers the reset that clears the static Ref with
// the engine's statics.
[[maybe_unused]] const bool kResetRegistered = [] {
    engine::Statics::registerReset([] { AppEventManager::ResetForTests(); });
    return true;
}();
}  // namespace

void AppEventManager::ResetForTests() { _instance.reset(); }

AppEventManager* AppEventManager::Instance() {
    SetInstance();
    return _instance.get();
}

void AppEventManager::SetInstance() {
    // A failed search is not remembered, so the next call tries again.
    if (_instance || !engine::Engine::hasCurrent()) return;
    engine::GameObject* obj = engine::Engine::current().find(kObjectName);
    if (!obj) return;
    _instance = obj->getComponent<AppEventManager>();
    if (!_instance) GameUtils::Log("AppEventManager Instance Null");
}

AppEventManager_BF77* AppEventManager::Sender() {
    AppEventManager* m = Instance();
    return m ? m->appEventManager_BF77.get() : nullptr;
}

void AppEventManager::onStart() {
    const std::string& kind = engine().screen().platformKind;
    if (kind == "Android" || kind == "IPhonePlayer") {
        engine::AnalyticsSdk& sdk = engine::AnalyticsSdk::of(engine());
        sdk.logLoginEvent();
        sdk.setUserProperty("SystemLanguage", engine::DeviceLocale::current().language);
    }
    if (appEventManager_BF77) appEventManager_BF77->Init();
}

void AppEventManager::onDisable() {
    // Only the cached holder clears the cache; another instance going away leaves it in place.
    if (_instance.get() == this) _instance.reset();
}

void AppEventManager::onDestroy() {
    if (_instance.get() == this) _instance.reset();
}

}  // namespace duvuzev
