#include "app/BuildManager.h"

#include "app/AppScenes.h"
#include "platform/core/Engine.h"

namespace duvuzev {

// The entry scene is the one with build index 0.
void BuildManager::onUpdate() {
    if (engine().input().getKeyDown(engine::Key::F1)) engine().loadSceneSingle(kEntrySceneName);
}

}  // namespace duvuzev
