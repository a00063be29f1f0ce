#include "game/GameSetup.h"

#include "app/AppScenes.h"
#include "app/StaticSet.h"
#include "match/flow/MatchScenes.h"
#include "online/protocol/NetworkModule.h"
#include "platform/core/Engine.h"
#include "platform/http/HttpClient.h"
#include "platform/nav/StaticColliderSource.h"
#include "ui/mainmenu/MainMenuScene.h"
#include "ui/popups/PopupScreens.h"
#include "ui/popups/PopupsModule.h"

namespace duvuzev {

void registerGame(engine::Engine& engine, const GameOptions& options) {
    if (options.log) StaticSet::IsLog = true;
    engine::installHttp(engine);
    engine::useStaticCollidersForNavigation(engine);
    // The modules above the app, each with what it hangs on the core object (its core
    // extension) and its scenes and templates. Their order is the order of their managers on
    // the core object and of their start-up steps.
    registerPopupsModule(engine);
    registerPopupScreens(engine);
    registerNetworkModule(engine);
    registerMainMenu(engine);
    registerAppScenes(engine);
    registerMatch(engine);
}

std::string entrySceneName() { return std::string(kEntrySceneName); }

}  // namespace duvuzev
