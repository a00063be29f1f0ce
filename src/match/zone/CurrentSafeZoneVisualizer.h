#pragma once
// Listener of the zone's events: the current circle's wall, placed at its centre and scaled
// to (2 x radius, yScale, 2 x radius).

#include "platform/core/Component.h"

namespace duvuzev {

class Zone;

class CurrentSafeZoneVisualizer : public engine::Component {
public:
    float yScale = 1;
    void UpdateZone(const Zone& zone);
};

}  // namespace duvuzev
