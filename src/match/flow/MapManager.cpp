/*
 * Swaps the map under the holder: SetUpMap passes the fixed name to MapLoad, which clears, copies
 * and places it. A missing holder throws before anything changes, a missing resource only after
 * DestroyChilds has run on the old map.
 */
#include "match/flow/MapManager.h"

#include <stdexcept>
#include <string>

#include "app/GameUtils.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"

namespace duvuzev {

void MapManager::SetUpMap() {
    GameUtils::Log("SetUpMap()");
    MapLoad(kMapName);
}

void MapManager::MapLoad(std::string_view mapName) {
    engine::GameObject* holder = mapPos.get();
    if (!holder) throw std::runtime_error("MapManager / MapLoad / no map holder");
    GameUtils::DestroyChilds(holder->transform());
    // The name is both folder and file: "BG_1" gives "3D/BG/BG_1/BG_1".
    std::string path = "3D/BG/" + std::string(mapName) + "/" + std::string(mapName);
    engine::GameObject* map = engine().instantiate(path, holder);
    if (!map) throw std::runtime_error("MapManager / MapLoad / no map resource " + path);
    GameUtils::ResetTransform(map->transform());
    map->setName(std::string(mapName));
    GameUtils::SetLayerRecursively(*map, engine::layers::StaticObjects);
}

}  // namespace duvuzev
