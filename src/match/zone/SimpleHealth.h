#pragma once
// A sample of the zone: health that an object outside the current circle loses, one tick a
// second, CurStep + 1 a tick; the object is destroyed when it runs out. The match does not use
// it; it shows how a listener can read the zone.
//
// Lifetime: a component on the object whose health it counts; the tick's wait is a timer tied
// to that object.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Timers.h"

namespace engine {
class Text;
}

namespace duvuzev {

class Zone;

class SimpleHealth : public engine::Component {
public:
    static constexpr float kStartHealth = 100.f;
    static constexpr float kTickSeconds = 1.f;
    static constexpr float kGreenAbove = 25.f;

    // The zone read; empty: the zone of the scene (Zone::Instance).
    engine::Ref<Zone> zone;
    engine::Ref<engine::Text> healthText;
    float health = kStartHealth;

    // "Health: " with the value coloured by how much is left.
    static std::string HealthText(float health);

    void onStart() override;
    void onUpdate() override;

private:
    engine::Subscription wait_;  // the second between two ticks
};

}  // namespace duvuzev
