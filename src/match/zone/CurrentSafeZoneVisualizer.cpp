/*
 * Fits the wall to the current circle; radius 50 gives a horizontal scale of 100.
 */
#include "match/zone/CurrentSafeZoneVisualizer.h"

#include "match/zone/Zone.h"

namespace duvuzev {

void CurrentSafeZoneVisualizer::UpdateZone(const Zone& zone) {
    transform().setPosition(zone.CurrentSafeZone.Position);
    float d = 2.f * zone.CurrentSafeZone.Radius;
    transform().setLocalScale({d, yScale, d});
}

}  // namespace duvuzev
