#pragma once
// A projectile of the pool "GamePlayPools_Weapon" (its object has a trigger collider). States:
// Ready (new, or after a hit) -> Attack (shot: flying, can hit) -> Ready after a hit, or
// Reload when its flight ends without one; both end in the pool, hidden and harmless, and a
// weapon taken out again keeps its state until the next shot sets Attack.
//
// Hit rule: the first character (not the owner, not dead) it touches while in Attack takes
// the owner's attack, a combo when the owner hit that same character last; then the weapon
// goes back to its pool at once. A projectile hits at most one character, even when it
// touches two in one physics step (the first hit leaves Attack).
//
// Lifetime: a component of a pooled projectile, never destroyed in a match. Its flight tween
// is killed whenever the weapon leaves play (hit, return to the pool by anyone), so a flight
// begun for one shot never ends a later one.

#include "app/GameDefine.h"
#include "match/flow/MatchPools.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/fx/Tweens.h"

namespace duvuzev {

class Player;

class Weapon : public engine::Component {
public:
    static constexpr const char* kPool = MatchPools::kWeapon;

    GameDefine::WeaponState weaponState = GameDefine::WeaponState::Ready;
    engine::Ref<Player> ownerPlayer;

    // A linear move to `end` over `seconds`; when it completes the flight ends without a hit.
    void Fly(const engine::Vec3& end, float seconds);
    bool flying() const;

    void onTriggerEnter(engine::Collider& other) override;
    void onDisable() override;

private:
    void EndFlight();
    void ReturnToPool();

    engine::TweenId flight_;
};

}  // namespace duvuzev
