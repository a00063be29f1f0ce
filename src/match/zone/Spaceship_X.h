#pragma once
// The exit ship: its animator's "Escape_Launch_00" is off when the ship is enabled and on
// Play_Idle, on for the take-off (Play_Escape).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}

namespace duvuzev {

class Spaceship_X : public engine::Component {
public:
    static constexpr const char* kLaunchParameter = "Escape_Launch_00";

    engine::Ref<engine::Animator> animation_Object;

    void Play_Idle();
    void Play_Escape();
    void onEnable() override { Play_Idle(); }
};

}  // namespace duvuzev
