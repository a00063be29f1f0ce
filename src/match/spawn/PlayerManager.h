#pragma once
// The user player of a preparation: spawned from the pool under playersPos (whose position is
// the arena's centre for every random placement of the match), the follow camera aimed at it,
// and the in-match weapon counter.
//
// Lifetime: a component of the match scene; the player object belongs to its pool.

#include "match/flow/MatchPools.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/fx/Tweens.h"

namespace engine {
class FollowCamera;
class Text;
}  // namespace engine

namespace duvuzev {

class Player;

class PlayerManager : public engine::Component {
public:
    static constexpr const char* kPoolName = MatchPools::kPlayer;
    static constexpr const char* kTemplateName = "Player";

    engine::ObjectRef playersPos;
    engine::Ref<engine::FollowCamera> playerCamera;
    engine::Ref<Player> userPlayer;
    engine::Ref<engine::Text> weaponCountText;
    engine::TweenId cameraTweener1;
    engine::TweenId cameraTweener2;
    engine::TweenId cameraTweener3;

    void SetPlayer();
    Player* SpawnUserPlayer();
    void SetPlayerCameraDistance(float distance, float targetHeight, float camXAngle, float duration);
    void AllDestroy();
    void ApplyStatus();
    void SetWeaponCountText();

    // The arena's centre (the user container's world position; the origin without one).
    static engine::Vec3 ArenaCentre();
};

}  // namespace duvuzev
