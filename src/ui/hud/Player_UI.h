#pragma once
// The name and HP bar of one character. It starts on the character's template; Init moves it
// onto the match's game-view canvas, where its follower keeps it over the character each frame.
//
// Lifetime: a component of the element, which stays on the canvas once moved there; the
// character shows and hides it with itself.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace duvuzev {

class Player;
class UIFollowTarget;

class Player_UI : public engine::Component {
public:
    static constexpr float kPreparationYOffset = 150.f;

    float uiSizeRate = 1.5f;
    float yOffset = 190.f;  // canvas units above the character's projected position
    engine::Ref<Player> player;
    engine::Ref<UIFollowTarget> uiFollowTarget;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Scrollbar> hpFriendly;
    engine::Ref<engine::Scrollbar> hpEnemy;

    void Init();
    // The bar's handle size: current HP over final HP, within 0 to 1; empty when the final HP
    // is not positive (a character without HP shows no HP).
    void SetEnergy();
    void SetPlayer();
    void SetEnemy();
    void SetNickName(std::string_view nickName);

    // The element of a character (nullptr when it has none).
    static Player_UI* Of(const Player& player);
};

}  // namespace duvuzev
