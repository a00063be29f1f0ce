#include "game/GameSetup.h"

#include <memory>

#include "app/AppScenes.h"
#include "app/GameUtils.h"
#include "app/StaticSet.h"
#include "match/flow/MatchScenes.h"
#include "online/ads/AdsModule.h"
#include "online/analytics/AnalyticsModule.h"
#include "online/crosspromotion/CrosspromotionModule.h"
#include "online/protocol/NetworkModule.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/DesktopAdBackend.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/core/Engine.h"
#include "platform/device/UrlOpener.h"
#include "platform/http/HttpClient.h"
#include "platform/nav/StaticColliderSource.h"
#include "ui/hud/HudModule.h"
#include "ui/mainmenu/MainMenuScene.h"
#include "ui/popups/PopupScreens.h"
#include "ui/popups/PopupsModule.h"

namespace duvuzev {

namespace {
// This desktop's stand-ins for the phone's SDKs and browser.
void installDesktopServices(engine::Engine& engine) {
    engine::AdSdk::of(engine).setBackend(std::make_unique<engine::DesktopAdBackend>(engine));
    engine::AnalyticsSdk::of(engine).setBackend(
        std::make_unique<engine::DesktopAnalyticsBackend>([](std::string_view l) { GameUtils::Log(l); }));
    static engine::SystemUrlOpener browser;
    engine::setCurrentUrlOpener(&browser);
}
}  // namespace

void registerGame(engine::Engine& engine, const GameOptions& options) {
    if (options.log) StaticSet::IsLog = true;
    engine::installHttp(engine);
    engine::useStaticCollidersForNavigation(engine);
    installDesktopServices(engine);
    // The modules above the app, each with what it hangs on the core object (its core
    // extension) and its scenes and templates. Their order is the order of their managers on
    // the core object and of their start-up steps.
    registerPopupsModule(engine);
    registerPopupScreens(engine);
    registerNetworkModule(engine);
    registerMainMenu(engine);
    registerAnalyticsModule(engine);
    registerAdsModule(engine);
    registerCrosspromotionModule(engine);
    registerAppScenes(engine);
    registerMatch(engine);
    // The in-match screen listens to the match it shows.
    registerHudModule(engine);
}

std::string entrySceneName() { return std::string(kEntrySceneName); }

}  // namespace duvuzev
