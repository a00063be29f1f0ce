/*
 * Keeps the disc over the current centre; it follows position only, so the radius never alters its
 * scale.
 */
#include "match/zone/CurrentSafeZoneVisualizer_Disc.h"

#include "match/zone/Zone.h"

namespace duvuzev {

void CurrentSafeZoneVisualizer_Disc::onEnable() { transform().setPosition({100000.f, 0.f, 0.f}); }

void CurrentSafeZoneVisualizer_Disc::UpdateZone(const Zone& zone) {
    transform().setPosition(zone.CurrentSafeZone.Position + engine::Vec3(0.f, posY, 0.f));
}

}  // namespace duvuzev
