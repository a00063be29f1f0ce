/*
 * Builds the reward popup and fills it for one reward at a time. ShowReward is the way in: it
 * fetches the view without activating it, hands the picture and amount to SetRewardResult, and
 * activates the view last. Nothing here credits the reward; the popup just displays what it is
 * given.
 */
#include "ui/popups/PopUp_GetItem.h"

#include <string>

#include "app/CurrencyUtils.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/popups/ItemIcons.h"
#include "ui/popups/PopupScreenUtils.h"
#include "ui/popups/PopupViewBuild.h"
#include "ui/popups/UIPopUpManager.h"

namespace duvuzev {

void PopUp_GetItem::SetRewardResult(std::string_view itemIconSprite, float itemCount) {
    if (engine::Image* img = itemImage.get()) {
        img->setSpriteId(std::string(itemIconSprite));
        auto icon = FindItemIcon(itemIconSprite);
        // The colour is assigned for an unknown icon too, so a tint left by an earlier reward does
        // not carry over.
        img->color = icon ? icon->color : engine::Vec4{1.f, 1.f, 1.f, 1.f};
    }
    if (engine::Text* t = textRewardCount.get()) t->setText(CurrencyUtils::ToCostString(itemCount));
}

void PopUp_GetItem::Hide() { popupscreen::ClickAndHide(kPopupName); }

bool PopUp_GetItem::ShowReward(UIPopUpManager& popups, std::string_view itemIconSprite, float itemCount) {
    engine::GameObject* view = popups.Show(kPopupName, false);
    if (!view) return false;
    auto* popup = view->getComponent<PopUp_GetItem>();
    // On this failure the view has not been activated, so no half-filled popup appears.
    if (!popup) return false;
    popup->SetRewardResult(itemIconSprite, itemCount);
    view->setActive(true);
    return true;
}

engine::GameObject* PopUp_GetItem::BuildView(engine::Engine& e) {
    using namespace popupview;
    PopupRoot r = buildRoot(e, kPopupName, {420.f, 320.f});
    // The component comes before the elements, because their references are stored in it and the
    // close button binds to it.
    auto& popup = r.root->addComponent<PopUp_GetItem>();
    term(e, "Text_Title", r.panel, {0.f, 120.f}, {380.f, 50.f}, "Text_PopUp_GetItem_Title");
    popup.itemImage = &image(e, "Image_Item", r.panel, {0.f, 30.f}, {110.f, 110.f}, "", {1.f, 1.f, 1.f, 1.f});
    popup.textRewardCount = &text(e, "Text_RewardCount", r.panel, {0.f, -55.f}, {300.f, 50.f});
    button(e, "Btn_Close", r.panel, {0.f, -120.f}, {200.f, 60.f}, "Text_PopUp_Common_OK", kYesColor)
        .onClick.bind(popup, "Hide", &PopUp_GetItem::Hide);
    return r.root;
}

}  // namespace duvuzev
