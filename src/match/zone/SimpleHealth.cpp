/*
 * Drains health while the object is outside the current circle, using a timer as the pause between
 * losses.
 */
#include "match/zone/SimpleHealth.h"

#include <cmath>

#include <fmt/format.h>

#include "match/zone/Zone.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace duvuzev {

std::string SimpleHealth::HealthText(float value) {
    // Exactly 25 is already red.
    return fmt::format("Health: {}{}</color>", value > kGreenAbove ? "<color=green>" : "<color=red>", value);
}

void SimpleHealth::onStart() {
    if (engine::Text* t = healthText.get()) t->setText("Health: <color=green>");
}

void SimpleHealth::onUpdate() {
    Zone* z = zone ? zone.get() : Zone::Instance();
    if (!z || wait_.active()) return;
    const engine::Vec3 p = transform().position();
    const engine::Vec3 c = z->CurrentSafeZone.Position;
    // Measured on the ground plane, so height does not count; the edge itself is inside.
    if (std::hypot(p.x - c.x, p.z - c.z) <= z->CurrentSafeZone.Radius) return;
    // Step 0 costs 1, step 3 costs 4.
    health -= static_cast<float>(z->CurStep() + 1);
    if (engine::Text* t = healthText.get()) t->setText(HealthText(health));
    if (health <= 0.f) {
        engine().destroy(&gameObject());
        return;
    }
    wait_ = engine().timers().after(kTickSeconds, [] {}, &gameObject());
}

}  // namespace duvuzev
