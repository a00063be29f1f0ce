#pragma once
// The body a dead character leaves in its model holder: each time it is enabled (spawned from
// its pool) it plays its dying animation from the start.
// Lifetime: a component of the pooled body "Character_DeadBody_0". When its character goes back
// to its pool the body goes back to its own (a frame later, outside the deactivation that
// reached it), so no pool counts a body that nobody shows and the next set-up of the character
// finds an empty model holder.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}

namespace duvuzev {

class Character_DeadBody : public engine::Component {
public:
    static constexpr const char* kDeadState = "Dead";

    engine::Ref<engine::Animator> animator;

    // The state "Dead" from its start, on the animator layer numbered like the object layer
    // "Upperbody".
    void PlayDead();
    void onEnable() override { PlayDead(); }
    void onDisable() override;
};

}  // namespace duvuzev
