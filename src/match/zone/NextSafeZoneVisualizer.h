#pragma once
// Listener of the zone's events: the next circle, placed and scaled like the current one's.

#include "platform/core/Component.h"

namespace duvuzev {

class Zone;

class NextSafeZoneVisualizer : public engine::Component {
public:
    float yScale = 1;
    void UpdateZone(const Zone& zone);
};

}  // namespace duvuzev
