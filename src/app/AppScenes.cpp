#include "app/AppScenes.h"

#include "app/AppSwitch.h"
#include "app/BuildManager.h"
#include "app/Core.h"
#include "app/CoreExtensions.h"
#include "app/DebugOptions.h"
#include "app/EtcItemManager.h"
#include "app/GameCanvas.h"
#include "app/GameSoundManager.h"
#include "app/InstantDeviceID.h"
#include "app/LocalizationDataManager.h"
#include "app/StartLoader.h"
#include "app/StaticSet.h"
#include "app/UserSecureDataManager.h"
#include "masterdata/MSPManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace duvuzev {

namespace {

engine::CanvasScalerSettings canvasSettings() { return engine::CanvasScalerSettings{}; }

void buildEntryScene(engine::Engine& e) {
    engine::GameObject* canvas = engine::createCanvas(e, GameCanvas::kObjectName, nullptr, canvasSettings());
    canvas->addComponent<GameCanvas>();
    // The developer's restart key, only in a developer build (the log switch on).
    if (StaticSet::IsLog) e.createObject(BuildManager::kObjectName)->addComponent<BuildManager>();
}

// The loading screen covers the menu being built behind it (the menu showed through with a
// small bar over its middle); a backdrop only to look at, so presses reach what they did.
void buildStartLoaderScene(engine::Engine& e) {
    const engine::CanvasScalerSettings scaler{engine::CanvasScaleMode::ScaleWithScreenSize, 1.f, {1024.f, 600.f}, 0.5f};
    engine::GameObject* root = engine::createCanvas(e, StartLoader::kObjectName, nullptr, scaler, 10);
    auto& loader = root->addComponent<StartLoader>();
    auto& backdrop = engine::createStretchedUiObject(e, "BG", root)->addComponent<engine::Image>();
    backdrop.color = {0.08f, 0.10f, 0.16f, 1.f};
    backdrop.raycastTarget = false;
    engine::GameObject* bar = engine::createUiObject(e, "LoadingSlider", root);
    // Below the loading overlay's spinner and label, which show over it while a request runs.
    bar->getComponent<engine::RectTransform>()->setAnchoredPosition({0.f, -170.f});
    bar->getComponent<engine::RectTransform>()->setSizeDelta({600.f, 20.f});
    auto& slider = bar->addComponent<engine::Slider>();
    slider.setRange(0.f, 1.f);
    slider.setValue(0.f, false);
    engine::GameObject* label = engine::createUiObject(e, "LoadingText", root);
    label->getComponent<engine::RectTransform>()->setAnchoredPosition({0.f, -130.f});
    label->getComponent<engine::RectTransform>()->setSizeDelta({300.f, 44.f});
    auto& text = label->addComponent<engine::Text>();
    loader.loadingSlider = &slider;
    loader.loadingText = &text;
    engine::GameObject* failure = engine::createUiObject(e, "FailureText", root);
    auto* failureRect = failure->getComponent<engine::RectTransform>();
    failureRect->setAnchoredPosition({0.f, -60.f});
    failureRect->setSizeDelta({1000.f, 60.f});
    loader.failureText = &failure->addComponent<engine::Text>();
    failure->setActive(false);
}

}  // namespace

engine::GameObject* buildCoreObject(engine::Engine& e) {
    engine::GameObject* obj = e.createObject(Core::kObjectName);
    // Core comes first: a duplicate core deactivates its object in its own creation hook, so
    // the managers after it are never created.
    auto& core = obj->addComponent<Core>();
    core.appSwitch = &obj->addComponent<AppSwitch>(AppSwitch::BuildAppID());
    core.staticSet = &obj->addComponent<StaticSet>();
    core.mspManager = &obj->addComponent<MSPManager>();
    core.userSecureDataManager = &obj->addComponent<UserSecureDataManager>();
    core.gameSoundManager = &obj->addComponent<GameSoundManager>();
    core.instantDeviceID = &obj->addComponent<InstantDeviceID>();
    auto& localization = obj->addComponent<LocalizationDataManager>();
    localization.fontAssets = {{LocalizationDataManager::kFontEnglish, "Fonts/Font_EN"},
                               {LocalizationDataManager::kFontKorean, "Fonts/Font_KR"}};
    core.localizationDataManager = &localization;
    core.etcItemManager = &obj->addComponent<EtcItemManager>();
    // The managers of the modules above the app (popups, requests, match, online services).
    CoreExtensions::BuildAll(e, *obj, core);
    return obj;
}

void registerAppScenes(engine::Engine& e) {
    e.scenes().add(std::string(kEntrySceneName), buildEntryScene);
    e.scenes().add(Core::kObjectName, [](engine::Engine& en) { buildCoreObject(en); });
    e.resources().registerTemplate(Core::kTemplatePath, [](engine::Engine& en) { return buildCoreObject(en); });
    e.scenes().add(StartLoader::kObjectName, buildStartLoaderScene);
    DebugOptions::OnStartup(e);
}

}  // namespace duvuzev
