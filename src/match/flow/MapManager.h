#pragma once
// Loads the match map under mapPos: the previous copy is destroyed first, the resource
// "3D/BG/<name>/<name>" is copied, placed at the origin, named after the map and given the
// layer StaticObjects.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class MapManager : public engine::Component {
public:
    static constexpr const char* kMapName = "BG_1";

    engine::ObjectRef mapPos;

    void SetUpMap();
    // Throws when the map resource cannot be copied (the preparation step fails with it).
    void MapLoad(std::string_view mapName);
};

}  // namespace duvuzev
