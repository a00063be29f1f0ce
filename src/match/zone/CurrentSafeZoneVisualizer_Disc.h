#pragma once
// Listener of the zone's events: a disc at the current centre, posY above it; out of sight
// (100000, 0, 0) when it is enabled until the first update.

#include "platform/core/Component.h"

namespace duvuzev {

class Zone;

class CurrentSafeZoneVisualizer_Disc : public engine::Component {
public:
    float posY = 1;
    void UpdateZone(const Zone& zone);
    void onEnable() override;
};

}  // namespace duvuzev
