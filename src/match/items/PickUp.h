#pragma once
// What the four pick-ups share: who took one (the Player of the touching collider's own
// object, alive), the return to the pool under the parking container, and the vanishing
// check that returns a pick-up left outside the current safe circle (every 1 s while enabled;
// exactly on the edge it stays).
//
// Stateless helpers; main thread only.

#include "platform/core/Math.h"
#include "platform/core/Timers.h"

namespace engine {
class Collider;
class Component;
class GameObject;
}  // namespace engine

namespace duvuzev {

class Player;

class PickUp {
public:
    static constexpr double kVanishPeriod = 1.0;

    // The living Player on the collider's own object, else nullptr.
    static Player* Taker(engine::Collider& other);
    // Back to `pool` under GamePlay.tempPos (re-parented there when the pool does not count it).
    static void Return(engine::GameObject& item, const char* pool);
    // Horizontal distance to the centre of the current safe circle above its radius.
    static bool OutsideCurrentZone(const engine::Vec3& p);
    // The vanishing check of `self`'s object, tied to it.
    static engine::Subscription StartVanishTimer(engine::Component& self, const char* pool);
    // The user's character (PlayerType Player).
    static bool IsUser(const Player& p);
    static void PlaySound(const char* name);
};

}  // namespace duvuzev
