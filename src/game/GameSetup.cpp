#include "game/GameSetup.h"

#include "app/AppScenes.h"
#include "app/StaticSet.h"
#include "platform/core/Engine.h"
#include "platform/http/HttpClient.h"
#include "platform/nav/StaticColliderSource.h"

namespace duvuzev {

void registerGame(engine::Engine& engine, const GameOptions& options) {
    if (options.log) StaticSet::IsLog = true;
    engine::installHttp(engine);
    engine::useStaticCollidersForNavigation(engine);
    registerAppScenes(engine);
}

std::string entrySceneName() { return std::string(kEntrySceneName); }

}  // namespace duvuzev
