/*
 * Fits the marker to the next circle, doubling its radius into a diameter for the scale.
 */
#include "match/zone/NextSafeZoneVisualizer.h"

#include "match/zone/Zone.h"

namespace duvuzev {

void NextSafeZoneVisualizer::UpdateZone(const Zone& zone) {
    transform().setPosition(zone.NextSafeZone.Position);
    float d = 2.f * zone.NextSafeZone.Radius;
    transform().setLocalScale({d, yScale, d});
}

}  // namespace duvuzev
