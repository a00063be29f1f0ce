#pragma once
// The app-wide hub: one current Core for the whole process, on the object "Core" of the scene
// "Core" (or a copy of the resource template "Core" when something asks for the core before
// that scene is loaded). Every subsystem reaches the app-wide managers through
// Core::Instance() and the fields below.
//
// The manager fields are weak handles to components on the core object, wired where the core
// object is built: the app's own in AppScenes.cpp, those of the modules above the app (popups,
// requests, match, online services) by their core extensions (CoreExtensions.h), which the
// game's composition root registers. Nothing else assigns them; a module that is not
// registered leaves its fields empty.
//
// Lifetime: the core scene is never unloaded, so in play the core lives as long as the engine.
// The current instance is cleared when its component is destroyed, and with every engine.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class UIPopUpManager;
class UserSecureDataManager;
class AppSwitch;
class StaticSet;
class AppEventManager;
class BackKeyManager;
class MSPManager;
class GameSoundManager;
class InstantDeviceID;
class AdMediationManager;
class LocalizationDataManager;
class EtcItemManager;
class NetworkManager;
class NetworkDataList;
class NetworkLoadingUI;
class StatusManager;
class CrosspromotionManager;

class Core : public engine::Component {
public:
    static constexpr const char* kObjectName = "Core";
    static constexpr const char* kTemplatePath = "Core";

    engine::Ref<UIPopUpManager> uiPopUpManager;
    engine::Ref<UserSecureDataManager> userSecureDataManager;
    engine::Ref<AppSwitch> appSwitch;
    engine::Ref<StaticSet> staticSet;
    engine::Ref<AppEventManager> appEventManager;
    engine::Ref<BackKeyManager> backKeyManager;
    engine::Ref<MSPManager> mspManager;
    engine::Ref<GameSoundManager> gameSoundManager;
    engine::Ref<InstantDeviceID> instantDeviceID;
    engine::Ref<AdMediationManager> adMediationManager;
    engine::Ref<LocalizationDataManager> localizationDataManager;
    engine::Ref<EtcItemManager> etcItemManager;
    engine::Ref<NetworkManager> networkManager;
    engine::Ref<NetworkDataList> networkDataList;
    engine::Ref<NetworkLoadingUI> networkLoadingUI;
    engine::Ref<StatusManager> statusManager;
    engine::Ref<CrosspromotionManager> crosspromotionManager;

    // The current core: the object "Core" when there is one (nullptr, with a log line, when it
    // lacks the component), else a new copy of the template "Core", initialised at once (asked
    // for while another scene or template builds, at its first frame instead).
    static Core* Instance();
    static void SetInstance();
    // The manager at `member` of the current core: nullptr without a core, or when that manager
    // is not there (a core built without it), so the caller skips what needed it.
    template <class T>
    static T* Find(engine::Ref<T> Core::*member) {
        Core* core = Instance();
        return core ? (core->*member).get() : nullptr;
    }

    // The one-time app initialisation; later calls do nothing.
    void Init();
    bool IsInit() const { return isInit; }

    // Clears the current instance (the engine's statics reset calls it).
    static void ResetForTests();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    static engine::Ref<Core> _instance;
    bool isInit = false;
    // Set on a duplicate that removed itself; it never initialises.
    bool isDuplicate = false;
};

}  // namespace duvuzev
