#pragma once
// "PopUp_GetItem": the reward result. Every reward of gold or diamonds is credited first and
// then shown here with the item's picture and the amount (the currency manager's reward
// display calls ShowReward).

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace duvuzev {

class UIPopUpManager;

class PopUp_GetItem : public engine::Component {
public:
    static constexpr const char* kPopupName = "PopUp_GetItem";

    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> textRewardCount;

    // The picture (a sprite id; an unknown one is shown white) and the amount as a cost string.
    void SetRewardResult(std::string_view itemIconSprite, float itemCount);
    void Hide();

    // The currency manager's reward display: shows the popup (not in view first), gives it the
    // picture and the amount, then activates it. False when the popup cannot be shown.
    static bool ShowReward(UIPopUpManager& popups, std::string_view itemIconSprite, float itemCount);

    static engine::GameObject* BuildView(engine::Engine& e);
};

}  // namespace duvuzev
