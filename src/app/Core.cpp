#include "app/Core.h"

#include <exception>
#include <fmt/format.h>

#include "app/CoreExtensions.h"
#include "app/GameUtils.h"
#include "app/LocalizationDataManager.h"
#include "app/StaticSet.h"
#include "app/UserSecureDataManager.h"
#include "masterdata/MSPManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveFiles.h"

namespace duvuzev {

engine::Ref<Core> Core::_instance;

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
    engine::Statics::registerReset([] { Core::ResetForTests(); });
    return true;
}();

// One step of Init: a failure is written to the always-on sink and the next step still runs,
// so a broken manager does not leave the rest of the app uninitialised.
template <class F>
void initStep(const char* what, F&& step) {
    try {
        step();
    } catch (...) {
        engine::log().fault(fmt::format("Core / Init / {}", what), engine::describeCurrentException());
    }
}
}  // namespace

void Core::ResetForTests() { _instance.reset(); }

Core* Core::Instance() {
    SetInstance();
    return _instance.get();
}

void Core::SetInstance() {
    if (_instance) return;
    if (!engine::Engine::hasCurrent()) return;
    engine::Engine& e = engine::Engine::current();
    engine::GameObject* obj = e.find(kObjectName);
    if (!obj) {
        engine::GameObject* copy = e.instantiate(kTemplatePath);
        Core* core = copy ? copy->getComponent<Core>() : nullptr;
        if (!core) {
            e.log().fault("Core", "the resource template \"Core\" gave no core");
            return;
        }
        _instance = core;
        // Asked for inside another build (a scene builder), the copy's managers get their
        // creation hooks only when that build ends; initialising now would open the user data
        // before its store exists and lose it. The core's first frame initialises it then.
        if (core->created()) core->Init();
        return;
    }
    _instance = obj->getComponent<Core>();
    if (!_instance) GameUtils::Log("MainCore Instance Null");
}

void Core::onCreate() {
    if (_instance && _instance.get() != this) {
        // A second core (the template copy came first, or a second core scene) would open the
        // same save files with a second set of managers: it goes before anything initialises.
        isDuplicate = true;
        GameUtils::Log("Core / onCreate / another Core is current; this one removes itself");
        gameObject().setActive(false);
        engine().destroy(&gameObject());
        return;
    }
    gameObject().setName(kObjectName);
    SetInstance();
}

void Core::onStart() {
    if (!isDuplicate) Init();
}

void Core::onDestroy() {
    if (_instance.get() == this) _instance.reset();
}

void Core::Init() {
    if (isInit || isDuplicate) return;
    isInit = true;
    initStep("screen sleep", [&] { engine().screen().sleepTimeout = -1; });
    initStep("master data", [] { MSPManager::Initialize(); });
    initStep("save files", [] { engine::saveFiles(); });
    initStep("StaticSet", [&] {
        if (staticSet) staticSet->SetDatas();
    });
    initStep("UserSecureDataManager", [&] {
        if (userSecureDataManager) userSecureDataManager->Init();
    });
    CoreExtensions::InitAll(CoreInitStep::AfterUserData, *this);
    CoreExtensions::InitAll(CoreInitStep::AdMediation, *this);
    initStep("LocalizationDataManager", [&] {
        if (localizationDataManager) localizationDataManager->SetLanguage();
    });
    CoreExtensions::InitAll(CoreInitStep::AfterLanguage, *this);
}

}  // namespace duvuzev
